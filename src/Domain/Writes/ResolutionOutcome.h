#pragma once

#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <optional>

namespace Orvo::Domain::ResolutionOutcome {

// The message of a succeeded resolution of one file (a resolution stage of one path, or a side choice), naming
// the file and whether it was staged or is the same as the base side. Any other result, an absent one, or one
// without a final snapshot is returned as it is.
std::optional<GitWriteResult> described(const GitWriteRequest& request, const std::optional<GitWriteResult>& result);

} // namespace Orvo::Domain::ResolutionOutcome
