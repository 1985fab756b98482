#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

namespace Orvo::Infrastructure::GitOwnership {

// True when git's standard error (UTF-8, invalid bytes replaced) contains "dubious ownership"
// exactly: git refuses a repository owned by someone else. Standard output does not count.
bool refused(const GitResult& result);

} // namespace Orvo::Infrastructure::GitOwnership
