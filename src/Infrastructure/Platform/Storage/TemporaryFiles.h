#pragma once

#include <QString>

#include <optional>

namespace Orvo::Infrastructure::TemporaryFiles {

// Removes a temporary file when a path is given and the file exists; a failure to remove it is ignored.
void remove(const std::optional<QString>& path) noexcept;

} // namespace Orvo::Infrastructure::TemporaryFiles
