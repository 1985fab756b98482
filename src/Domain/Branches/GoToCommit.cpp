/*
 * Decides from a repository snapshot whether something stands in the way of moving HEAD, and finds
 * the local branch to offer for a commit.
 */
#include "Domain/Branches/GoToCommit.h"

#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain::GoToCommit {

int blocker(const std::shared_ptr<const RepositorySnapshot>& snapshot)
{
    // Without a snapshot nothing is known to block.
    if (!snapshot)
        return NothingBlocks;
    // Operations are tested before changes, so a merge that also has changed files reports the
    // merge.
    if (snapshot->operation == RepositoryOperation::Merge)
        return MergeInProgress;
    if (snapshot->operation == RepositoryOperation::Rebase)
        return RebaseInProgress;
    if (snapshot->hasChanges())
        return HasChanges;
    return NothingBlocks;
}

std::optional<BranchInfo> tip(const BranchCatalog& catalog, const QString& commitId)
{
    std::optional<BranchInfo> found;
    for (const BranchInfo& branch : catalog.local) {
        if (branch.head != commitId)
            continue;
        // A second branch at the same commit makes the choice ambiguous, so neither is offered.
        if (found)
            return std::nullopt;
        found = branch;
    }
    return found;
}

} // namespace Orvo::Domain::GoToCommit
