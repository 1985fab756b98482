#pragma once

#include "Domain/Branches/BranchInfo.h"
#include "Domain/Writes/GitWriteRequest.h"

#include <memory>

namespace Orvo::Domain::BranchMoves {

// The write that deletes the chosen branch: on its remote for a remote branch with a known remote, else locally.
// A forced local delete only goes ahead while the branch still points at the tip the user saw.
GitWriteRequest deleteBranch(std::shared_ptr<const RepositorySnapshot> expected, const BranchInfo& branch, bool force);

} // namespace Orvo::Domain::BranchMoves
