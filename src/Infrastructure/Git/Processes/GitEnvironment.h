#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// Environment entries laid over git's cleaned environment, applied in order. An entry
// without a value removes the variable; an empty value passes it empty.
using GitEnvironment = QList<std::pair<QString, std::optional<QString>>>;

} // namespace Orvo::Infrastructure
