/*
 * Tests each action's grounds for refusal in turn and returns the text of the first that applies,
 * so the order of the tests decides which reason is shown. The four actions ask held first and
 * then go on to their own grounds. Without a snapshot, cherry-pick and revert still judge the
 * commit itself, while reset and rewrite refuse because they need a branch.
 */
#include "Domain/History/CommitRefusals.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Presentation/Text/HistoryText.h"
#include "Domain/Presentation/Text/ResetText.h"
#include "Domain/Presentation/Text/RewriteText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain::CommitRefusals {

namespace {

// False without a snapshot, so unknown changes do not refuse an action.
bool hasChangedFiles(const Snapshot& snapshot)
{
    return snapshot && snapshot->changedFiles() > 0;
}

QString shortOf(const HistoryCommit& commit)
{
    return GitObjectId::shortId(commit.id, 7);
}

} // namespace

QString held(const Snapshot& snapshot, const QString& activity)
{
    if (!snapshot)
        return QString();
    if (snapshot->operation != RepositoryOperation::None)
        return HistoryText::operationInProgress(snapshot->operation, activity);
    if (!snapshot->limitations.isEmpty())
        return snapshot->limitations.first();
    return QString();
}

QString cherryPick(const HistoryCommit& commit, const Snapshot& snapshot, bool alreadyOnBranch)
{
    if (QString text = held(snapshot, QStringLiteral("cherry-picking a commit")); !text.isEmpty())
        return text;
    if (commit.parents.size() > 1)
        return QStringLiteral(
            "Cherry-picking a merge commit is not supported. Choose one of the commits it brought in instead.");
    if (hasChangedFiles(snapshot))
        return WriteOutcomeText::changesBeforeCherryPick();
    if (!alreadyOnBranch)
        return QString();
    // A null snapshot can get this far, since none of the tests above refuses on one; the branch
    // is then passed as absent.
    return CherryPickText::alreadyOnBranch(shortOf(commit), snapshot ? snapshot->branch : std::nullopt);
}

QString revert(const HistoryCommit& commit, const Snapshot& snapshot)
{
    if (QString text = held(snapshot, QStringLiteral("reverting a commit")); !text.isEmpty())
        return text;
    if (commit.parents.size() > 1)
        return QStringLiteral(
            "Reverting a merge commit is not supported. Choose one of the commits it brought in instead.");
    if (hasChangedFiles(snapshot))
        return WriteOutcomeText::changesBeforeRevert();
    return QString();
}

QString reset(const HistoryCommit& commit, const Snapshot& snapshot, ResetPosition position,
    const std::optional<QString>& expectedHead)
{
    if (QString text = held(snapshot, QStringLiteral("resetting the branch")); !text.isEmpty())
        return text;
    // A null snapshot passes held, so this test has to come before the branch is dereferenced
    // below.
    if (!snapshot || !snapshot->branch)
        return QStringLiteral("A reset moves a branch back. Switch to a branch first.");
    const QString& branch = *snapshot->branch;
    // The counted commits hold for expectedHead, so a moved head has to be caught before the
    // position is used. An absent head compares as empty text: absent on both sides matches,
    // absent on one side against an id does not.
    if (snapshot->head.value_or(QString()) != expectedHead.value_or(QString()))
        return branch
            + QStringLiteral(" moved since this question was asked, so the commits that would leave it are not the "
                             "ones counted. Close it and choose the commit again.");
    if (!position.onBranch)
        return ResetText::notOnBranch(shortOf(commit), branch);
    // Tested after onBranch, because a commit off the branch may carry the default distance of 0
    // and would be reported as the branch's present position.
    if (position.distance == 0)
        return branch + QStringLiteral(" is already at ") + shortOf(commit) + QLatin1Char('.');
    return QString();
}

QString rewrite(const HistoryCommit& commit, const Snapshot& snapshot, const std::optional<RewriteRange>& range)
{
    if (QString text = held(snapshot, QStringLiteral("editing commits")); !text.isEmpty())
        return text;
    if (!snapshot || !snapshot->branch)
        return QStringLiteral("Commits are edited on a branch. Switch to a branch first.");
    // The range is dereferenced below, so its absence has to return here.
    if (!range)
        return RewriteText::notOnBranch(shortOf(commit), *snapshot->branch);
    if (range->startsAtShallowBoundary)
        return RewriteText::shallowStart(shortOf(commit));
    if (range->merges > 0)
        return QStringLiteral("These commits include a merge. Editing commits across a merge is not supported yet.");
    // Comes after the grounds that lie in the commits, which clearing the changed files would not
    // remove.
    if (hasChangedFiles(snapshot))
        return WriteOutcomeText::changesBeforeRebase();
    return QString();
}

} // namespace Orvo::Domain::CommitRefusals
