/*
 * Derives everything the merge dialog shows from the user's choice, the preview read for it and
 * the snapshot. Most answers rest on read(), then on upToDate(), then on whether the branches
 * share a commit and whether a fast-forward is possible; titles, texts and canStart() test these
 * in a matching order so that they agree. Uncommitted files come from the snapshot and block the
 * start independently of the preview. Changing a member is enough to change the answers, as
 * nothing is stored.
 */
#include "Domain/Views/Merge/MergeSummary.h"

#include "Domain/Common/Counted.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/WriteRequests.h"

namespace Orvo::Domain {

namespace {

// Shared by conflictFiles() and conflictMore(). Both must use the same limit, or the listed files
// and the "more" count would no longer add up to the total.
constexpr int listedConflicts = 6;

} // namespace

const MergeSummary& MergeSummary::empty()
{
    static const MergeSummary summary;
    return summary;
}

int MergeSummary::changed() const
{
    // No snapshot counts as no changes, so a zero does not prove that the tree is clean;
    // canStart() therefore tests the snapshot as well.
    return snapshot ? snapshot->changedFiles() : 0;
}

bool MergeSummary::isBlocked() const
{
    return snapshot && changed() != 0;
}

QString MergeSummary::blockedText() const
{
    return Counted::uncommitted(changed())
        + QStringLiteral(" A merge needs a clean working tree, so your edits are not mixed with the merged result.");
}

QString MergeSummary::blockedShort() const
{
    return Counted::of(changed(), QStringLiteral("uncommitted file"));
}

QString MergeSummary::fromHint() const
{
    // Both branches are picked but the choice is still not complete, which the hint treats as
    // picking the same branch twice. This needs no preview, so it comes before read().
    if (choice.from && choice.into && !choice.isComplete())
        return QStringLiteral("Choose a branch other than ") + into();
    if (!read())
        return QString();
    if (upToDate())
        return QStringLiteral("Nothing ") + into() + QStringLiteral(" doesn't have");
    return Counted::of(preview.incomingCount, QStringLiteral("commit")) + QLatin1Char(' ') + into()
        + QStringLiteral(" doesn't have");
}

QString MergeSummary::intoHint() const
{
    const bool switches = choice.switchesBranch();
    const QString base = switches ? QStringLiteral("Not checked out") : QStringLiteral("Checked out");
    // Changed files matter here only if the target is the checked-out branch, and they take the
    // place of the commit count. With 2 changed files and 3 own commits, only the 2 files are
    // mentioned.
    if (!switches && changed() != 0)
        return base + QStringLiteral(" · ") + Counted::of(changed(), QStringLiteral("changed file"));
    if (read() && preview.ownCount != 0)
        return base + QStringLiteral(" · ") + Counted::of(preview.ownCount, QStringLiteral("commit"))
            + QStringLiteral(" of its own");
    return base;
}

bool MergeSummary::isFastForward() const
{
    // canFastForward() says what git could do; this says what will happen, so the user's wish for
    // a merge commit turns it off.
    return read() && canFastForward() && !choice.noFastForward;
}

bool MergeSummary::createsMergeCommit() const
{
    // Unrelated branches are excluded before asking the choice, because git refuses that merge and
    // no commit would come of it.
    return read() && !preview.sharesNoCommit && choice.createsMergeCommit(preview);
}

bool MergeSummary::showsResult() const
{
    return read() && !upToDate();
}

QString MergeSummary::resultTitle() const
{
    if (!read())
        return QString();
    if (upToDate())
        return QStringLiteral("Already up to date");
    // Tested before the fast-forward and merge commit texts, since neither outcome applies to
    // branches without a shared commit.
    if (preview.sharesNoCommit)
        return QStringLiteral("Git will not merge these branches");
    if (isFastForward())
        return QStringLiteral("Fast-forward: ") + into() + QStringLiteral(" moves ahead");
    return QStringLiteral("A merge commit will be created");
}

QString MergeSummary::resultText() const
{
    if (!read())
        return QString();
    if (upToDate())
        return into() + QStringLiteral(" already has every commit of ") + from()
            + QStringLiteral(". There is nothing to merge.");
    if (preview.sharesNoCommit)
        return QStringLiteral("These branches share no commit in this repository, so Git will not merge them.");
    // Only the user's option leads here: a fast-forward is possible but was declined. The next
    // test then covers branches that both have commits of their own.
    if (!isFastForward() && canFastForward())
        return QStringLiteral("Git could fast-forward, but a merge commit keeps a record of the merge on ") + into()
            + QLatin1Char('.');
    if (!isFastForward())
        return QStringLiteral("Both branches have new commits, so Orvo joins them with one new commit on ") + into()
            + QLatin1Char('.');
    return into() + QStringLiteral(" has no commits of its own since ") + from()
        + QStringLiteral(" started, so no merge commit is needed.");
}

bool MergeSummary::showsNoFastForward() const
{
    return read() && canFastForward();
}

bool MergeSummary::hasConflicts() const
{
    return createsMergeCommit() && preview.hasConflicts();
}

bool MergeSummary::showsCheck() const
{
    // Shown for a fast-forward, or for a merge commit without predicted conflicts. An unfinished
    // prediction also counts as no conflicts here, and checkText() words that difference.
    return (createsMergeCommit() && !preview.hasConflicts()) || isFastForward();
}

QString MergeSummary::checkText() const
{
    if (isFastForward())
        return QStringLiteral("No conflicts possible");
    // Having a list at all means the check ran. Callers rely on showsCheck() to rule out a list
    // with entries, as this line does not look at its size.
    if (preview.conflicts)
        return QStringLiteral("No conflicts expected");
    return QStringLiteral("Conflicts could not be checked");
}

bool MergeSummary::isCheckKnown() const
{
    return isFastForward() || preview.conflicts.has_value();
}

QString MergeSummary::conflictTitle() const
{
    return Counted::of(predicted(), QStringLiteral("file")) + QStringLiteral(" will conflict");
}

QStringList MergeSummary::conflictFiles() const
{
    QStringList files;
    // A missing prediction and an empty one both give an empty list.
    if (!preview.conflicts)
        return files;
    const qsizetype listed = qMin<qsizetype>(preview.conflicts->size(), listedConflicts);
    files.reserve(listed);
    for (qsizetype at = 0; at < listed; ++at)
        files.append(preview.conflicts->at(at).displayEscaped());
    return files;
}

QString MergeSummary::conflictMore() const
{
    // With 8 predicted conflicts six are listed and this counts the other 2; with 6 or fewer it
    // stays empty.
    if (predicted() <= listedConflicts)
        return QString();
    return QStringLiteral("and ") + Counted::of(predicted() - listedConflicts, QStringLiteral("more file"));
}

QString MergeSummary::conflictText() const
{
    // The start waits for a clean tree, so the text first names saving the changes. It drops the
    // promise of returning by abort in that case.
    if (changed() != 0)
        return QStringLiteral(
            "Once your changes are saved, Orvo starts the merge and opens Merge in progress, where you resolve each "
            "file.");
    return QStringLiteral("Orvo starts the merge and opens Merge in progress, where you resolve each file. You can "
                          "abort there and return to where you are now.");
}

QList<HistoryCommit> MergeSummary::commits() const
{
    return read() ? preview.incoming : QList<HistoryCommit>();
}

QString MergeSummary::commitsCaption() const
{
    // Uses the full count from the preview, which can be larger than the list commits() returns;
    // moreCommits() words the rest.
    return QStringLiteral("COMMITS COMING IN · ") + QString::number(preview.incomingCount);
}

QString MergeSummary::moreCommits() const
{
    const int more = preview.moreCount();
    return more == 0 ? QString() : QStringLiteral("and ") + QString::number(more) + QStringLiteral(" more");
}

QString MergeSummary::switchText() const
{
    const QString start = into() + QStringLiteral(" is not checked out. Orvo switches to ") + into();
    // Staying means no switch back, so the current branch is named only in the other sentence. A
    // missing current branch leaves its name empty there.
    if (choice.stayOnTarget)
        return start + QStringLiteral(" and merges; you stay there afterwards.");
    return start + QStringLiteral(", merges, then switches back to ") + choice.current.value_or(QString())
        + QLatin1Char('.');
}

QString MergeSummary::stayLabel() const
{
    return QStringLiteral("Stay on ") + into() + QStringLiteral(" after merging");
}

bool MergeSummary::canPush() const
{
    // Pushing is offered only for a chosen target that has an upstream.
    return choice.into && choice.into->upstream.has_value();
}

QString MergeSummary::pushLabel() const
{
    return QStringLiteral("Push ") + into() + QStringLiteral(" after merging");
}

QString MergeSummary::action() const
{
    // Until the preview is read, and when nothing is coming in, the button keeps its plain label
    // instead of naming the branches.
    if (!read() || upToDate())
        return QStringLiteral("Merge");
    if (hasConflicts())
        return QStringLiteral("Merge and resolve conflicts…");
    return QStringLiteral("Merge ") + from() + QStringLiteral(" into ") + into();
}

bool MergeSummary::canStart() const
{
    // The snapshot test stands before the call through it, so the order matters. Predicted
    // conflicts are not among the obstacles, because they are resolved after the start.
    if (!read() || upToDate() || preview.sharesNoCommit || changed() != 0 || !snapshot
        || !snapshot->canStartOperation())
        return false;
    // Only a merge commit needs a message. A fast-forward makes no commit, so an empty message
    // must not stop it.
    return !createsMergeCommit() || CommitRequest::isValidMessage(choice.message);
}

} // namespace Orvo::Domain
