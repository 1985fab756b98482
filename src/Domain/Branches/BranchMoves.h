#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Branches/BranchMove.h"

#include <optional>

namespace Orvo::Domain::BranchMoves {

// A local branch: switch to it. A remote branch: nothing when the current branch already has its local name,
// a switch to the local branch of that name, else create a local branch tracking it and switch to it (names
// compared ignoring case).
std::optional<BranchMove> switchTo(const BranchInfo& branch, const BranchCatalog& catalog);

} // namespace Orvo::Domain::BranchMoves
