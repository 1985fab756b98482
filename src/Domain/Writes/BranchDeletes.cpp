#include "Domain/Writes/BranchDeletes.h"

namespace Orvo::Domain::BranchMoves {

GitWriteRequest deleteBranch(std::shared_ptr<const RepositorySnapshot> expected, const BranchInfo& branch, bool force)
{
    if (branch.isRemote && branch.remote)
        return RemoteBranchDeleteRequest { { std::move(expected) }, *branch.remote, branch.localName() };
    BranchOperation operation { branch.name, std::nullopt, true, std::nullopt,
        force ? std::optional<QString>(branch.head) : std::nullopt };
    return BranchRequest { { std::move(expected) }, std::move(operation), BranchAction::Delete };
}

} // namespace Orvo::Domain::BranchMoves
