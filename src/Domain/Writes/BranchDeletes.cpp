/*
 * Builds the request that deletes a branch, without running it; only one of the two returns is
 * reached, so the snapshot is moved once.
 */
#include "Domain/Writes/BranchDeletes.h"

namespace Orvo::Domain::BranchMoves {

GitWriteRequest deleteBranch(std::shared_ptr<const RepositorySnapshot> expected, const BranchInfo& branch, bool force)
{
    if (branch.isRemote && branch.remote)
        return RemoteBranchDeleteRequest {
            .common = { std::move(expected) }, .remote = *branch.remote, .name = branch.localName()
        };
    // Only a forced delete carries the branch's tip; an unforced one leaves that last field unset.
    BranchOperation operation { branch.name, std::nullopt, true, std::nullopt,
        force ? std::optional<QString>(branch.head) : std::nullopt };
    return BranchRequest {
        .common = { std::move(expected) }, .branch = std::move(operation), .action = BranchAction::Delete
    };
}

} // namespace Orvo::Domain::BranchMoves
