#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

namespace Orvo::Infrastructure::GitBareRepository {

// True when git's standard error (UTF-8, invalid bytes replaced) contains "cannot use bare repository"
// exactly: git refuses to work in a bare repository (safe.bareRepository). Standard output does not count.
bool refused(const GitResult& result);

} // namespace Orvo::Infrastructure::GitBareRepository
