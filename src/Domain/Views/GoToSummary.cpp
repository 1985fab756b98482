/*
 * Words the dialog that moves to a commit, from an optional commit, an optional branch tip and the
 * repository snapshot. The methods about blocking all ask blocker(), which hands the snapshot to
 * GoToCommit::blocker on each call and stores nothing. Titles, texts and the button label
 * therefore follow from one answer. Callers should ask isBlocked or isBlockedByOperation first,
 * because some texts have a fallback that fits only a blocked move.
 */
#include "Domain/Views/GoToSummary.h"

#include "Domain/Branches/GoToCommit.h"
#include "Domain/Common/Counted.h"
#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

const GoToSummary& GoToSummary::empty()
{
    static const GoToSummary summary;
    return summary;
}

int GoToSummary::blocker() const
{
    return GoToCommit::blocker(snapshot);
}

QString GoToSummary::title() const
{
    // The tip is tested before the commit because a move to a branch tip switches to the branch,
    // as tipText explains.
    if (tip)
        return QStringLiteral("Switch to ") + tip->name;
    if (commit)
        return QStringLiteral("Go to ") + GitObjectId::shortId(commit->id);
    return QString();
}

QString GoToSummary::subtitle() const
{
    return commit ? commit->subject : QString();
}

QString GoToSummary::tipText() const
{
    if (!tip)
        return QString();
    QString text = QStringLiteral("This commit is the tip of ") + tip->name
        + QStringLiteral(", so Orvo switches to that branch.");
    // The second sentence needs a current branch to name; without a snapshot, or without a branch
    // in it, the text ends after the first.
    if (snapshot && snapshot->branch)
        text += QStringLiteral(" You're on ") + *snapshot->branch + QStringLiteral(" now; it stays where it is.");
    return text;
}

bool GoToSummary::isBlocked() const
{
    return blocker() != GoToCommit::NothingBlocks;
}

bool GoToSummary::isBlockedByOperation() const
{
    // Uncommitted changes block the move too but are no operation, so they give false here while
    // isBlocked gives true.
    const int by = blocker();
    return by == GoToCommit::MergeInProgress || by == GoToCommit::RebaseInProgress;
}

bool GoToSummary::isBlockedByRebase() const
{
    return blocker() == GoToCommit::RebaseInProgress;
}

QString GoToSummary::blockedTitle() const
{
    switch (blocker()) {
    case GoToCommit::MergeInProgress: return QStringLiteral("Finish or abort the merge first");
    case GoToCommit::RebaseInProgress: return QStringLiteral("Finish or abort the rebase first");
    // This also answers when nothing blocks, so the title means something only while isBlocked is
    // true.
    default: return QStringLiteral("Commit or stash your changes first");
    }
}

QString GoToSummary::blockedText() const
{
    // The cases below read the snapshot without a null check. They rely on GoToCommit::blocker
    // reporting a blocker only when there is a snapshot.
    switch (blocker()) {
    case GoToCommit::HasChanges:
        return Counted::uncommitted(snapshot->files.size())
            + QStringLiteral(
                " Moving to another commit needs a clean working tree, so your edits are not carried along.");
    case GoToCommit::MergeInProgress:
        return QStringLiteral("A merge of ") + MergeMessages::incomingName(snapshot->merge) + QStringLiteral(" into ")
            + snapshot->branch.value_or(QStringLiteral("HEAD"))
            + QStringLiteral(" is still in progress. Moving to another commit waits until the merge is finished or "
                             "aborted.");
    case GoToCommit::RebaseInProgress: {
        // The rebase details can be absent although a rebase is reported; "HEAD" and "another
        // commit" then keep the sentence whole.
        const std::optional<RepositoryRebase>& rebase = snapshot->rebase;
        const QString branch = rebase ? rebase->branch.value_or(QStringLiteral("HEAD")) : QStringLiteral("HEAD");
        const QString onto = rebase ? rebase->ontoText() : QStringLiteral("another commit");
        const int total = rebase ? rebase->total() : 0;
        // The position is left out when the total is not above zero, so the text never says "of
        // 0". Step 2 of a total of 5 gives " at commit 2 of 5".
        const QString step = total > 0 ? QStringLiteral(" at commit ") + QString::number(rebase->step())
                + QStringLiteral(" of ") + QString::number(total)
                                       : QString();
        return QStringLiteral("A rebase of ") + branch + QStringLiteral(" onto ") + onto
            + QStringLiteral(" is still in progress") + step
            + QStringLiteral(". Moving to another commit waits until the rebase is finished or aborted.");
    }
    default: return QString();
    }
}

QString GoToSummary::operationViewText() const
{
    // Any answer other than a rebase gets the merge label, so the label fits only while
    // isBlockedByOperation is true.
    return blocker() == GoToCommit::RebaseInProgress ? QStringLiteral("Open rebase view")
                                                     : QStringLiteral("Open merge view");
}

} // namespace Orvo::Domain
