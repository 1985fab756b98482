#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

namespace Orvo::Infrastructure::GitRepositoryFormat {

// True when git's standard error (UTF-8, invalid bytes replaced) contains "unknown repository extension"
// exactly: the repository needs an extension this git does not know. Standard output does not count.
bool unknown(const GitResult& result);

// True when git's standard error says the repository's configuration cannot be read: a syntax error ("bad
// config line") or files that include each other ("exceeded maximum include depth"). Standard output does not
// count.
bool unreadableConfiguration(const GitResult& result);

} // namespace Orvo::Infrastructure::GitRepositoryFormat
