#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain::LfsText {

// "Git LFS file", then " · " and the sizes (old and new joined by " → " when both are known), then
// ". Its content is not downloaded." unless the content is present.
QString file(std::optional<qint64> oldSize, std::optional<qint64> newSize, bool present);

} // namespace Orvo::Domain::LfsText
