/*
 * Decides which branch write follows from picking a branch, by looking for its short name in the
 * catalog.
 */
#include "Domain/Branches/BranchMoves.h"

namespace Orvo::Domain::BranchMoves {

namespace {

BranchMove switchMove(const QString& name)
{
    // Sets only the name and the switch flag; start point, upstream and forced id stay absent.
    return BranchMove { BranchAction::Switch,
        BranchOperation { name, std::nullopt, true, std::nullopt, std::nullopt } };
}

} // namespace

std::optional<BranchMove> switchTo(const BranchInfo& branch, const BranchCatalog& catalog)
{
    if (!branch.isRemote)
        return switchMove(branch.name);

    const QString localName = branch.localName();
    if (catalog.current && catalog.current->name.compare(localName, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    for (const BranchInfo& local : catalog.local) {
        // The move takes the local branch's own spelling, so picking "origin/Main" with a local
        // "main" switches to "main".
        if (local.name.compare(localName, Qt::CaseInsensitive) == 0)
            return switchMove(local.name);
    }
    // Tracks the full ref, such as "refs/remotes/origin/x", and leaves the start point absent.
    return BranchMove { BranchAction::Create,
        BranchOperation { localName, std::nullopt, true, branch.ref, std::nullopt } };
}

} // namespace Orvo::Domain::BranchMoves
