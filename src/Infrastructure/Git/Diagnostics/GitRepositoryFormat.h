#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

namespace Orvo::Infrastructure::GitRepositoryFormat {

// True when git's standard error (UTF-8, invalid bytes replaced) contains "unknown repository extension"
// exactly: the repository needs an extension this git does not know. Standard output does not count.
bool unknown(const GitResult& result);

} // namespace Orvo::Infrastructure::GitRepositoryFormat
