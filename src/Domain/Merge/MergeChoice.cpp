/*
 * Derives from the picked branches what a merge would do and which actions are open; a branch not
 * yet picked gives false or an absent value.
 */
#include "Domain/Merge/MergeChoice.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

bool MergeChoice::isComplete() const
{
    return from.has_value() && into.has_value() && from->ref != into->ref;
}

bool MergeChoice::switchesBranch() const
{
    // Without a current branch, any target counts as a switch.
    return into.has_value() && (!current.has_value() || into->name != *current);
}

bool MergeChoice::canSwap() const
{
    // After a swap, from would become the target, so a remote branch rules it out.
    return from.has_value() && !from->isRemote && into.has_value();
}

std::optional<BranchInfo> MergeChoice::rebaseOnto() const
{
    if (into.has_value() && !switchesBranch())
        return from;
    return std::nullopt;
}

bool MergeChoice::createsMergeCommit(const MergePreview& preview) const
{
    if (!preview.isRead() || preview.isUpToDate())
        return false;
    // A fast-forward only moves the branch, so a merge commit arises when it is refused or
    // impossible.
    return noFastForward || !preview.canFastForward();
}

QString MergeChoice::toString() const
{
    return RecordText(QStringLiteral("MergeChoice"))
        .add("From", from)
        .add("Into", into)
        .add("Current", current)
        .add("NoFastForward", noFastForward)
        .add("StayOnTarget", stayOnTarget)
        .add("PushAfter", pushAfter)
        .add("Message", message)
        .text();
}

} // namespace Orvo::Domain
