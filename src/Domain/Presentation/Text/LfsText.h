#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Orvo::Domain::LfsText {

// The caption of a Git LFS pointer diff: "Git LFS file · 1.5 KB → 2 KB. Its content is not downloaded."
QString file(std::optional<qint64> oldSize, std::optional<qint64> newSize, bool downloaded);

} // namespace Orvo::Domain::LfsText
