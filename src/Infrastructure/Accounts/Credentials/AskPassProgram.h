#pragma once

#include <QString>

#include <optional>

namespace Orvo::Infrastructure::AskPassProgram {

// The absolute path of this executable, which git starts as its askpass program; nothing when the system cannot
// tell it (or the file was replaced since the process started).
std::optional<QString> current();

// Returns when the path is known and not empty; otherwise fails with AccountException "The Orvo askpass executable
// is unavailable. Restart the published application." and empty details.
void require(const std::optional<QString>& path);

} // namespace Orvo::Infrastructure::AskPassProgram
