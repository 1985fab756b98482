/*
 * Turns a branch choice, a preview and a snapshot into the wording and the show/hide flags of a
 * rebase that has not started. Nothing is cached: each call works its answer out again from those
 * three fields. The private tests read(), upToDate() and onlyMoves() sort the preview into unread,
 * nothing to do, a plain move or a replay, and showsResult() builds on them to gate most of the
 * other flags. Many text methods don't test the flag they belong to, so a caller has to ask the
 * flag first, for example showsMainline() before mainlineText().
 */
#include "Domain/Views/Merge/RebaseSummary.h"

#include "Domain/Common/Counted.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

namespace {

// Shared by conflictFiles() and conflictMore(), so the listed paths and the "more" count always
// add up to the total. With 9 files, 6 are listed and 3 are counted as more.
constexpr int listedPaths = 6;

} // namespace

const RebaseSummary& RebaseSummary::empty()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const RebaseSummary summary;
    return summary;
}

int RebaseSummary::changed() const
{
    // A missing snapshot counts as 0 changes, the same as a clean working tree. A caller that
    // needs to tell the two apart has to test the snapshot itself, as canStart() does.
    return snapshot ? snapshot->changedFiles() : 0;
}

QString RebaseSummary::remote() const
{
    return snapshot ? snapshot->trackingRemote.value_or(QString()) : QString();
}

bool RebaseSummary::isBlocked() const
{
    return snapshot && changed() != 0;
}

QString RebaseSummary::blockedText() const
{
    return Counted::uncommitted(changed())
        + QStringLiteral(
            " A rebase needs a clean working tree, so your edits are not mixed with the replayed commits.");
}

QString RebaseSummary::blockedShort() const
{
    return Counted::of(changed(), QStringLiteral("uncommitted file"));
}

QString RebaseSummary::branchHint() const
{
    // Changed files win over the preview's figures, so the commit count appears only once the
    // working tree has no changes and the preview has been read.
    if (changed() != 0)
        return QStringLiteral("Checked out · ") + Counted::of(changed(), QStringLiteral("changed file"));
    if (!read())
        return QStringLiteral("Checked out");
    QString hint = QStringLiteral("Checked out · ") + Counted::of(preview.ownCount(), QStringLiteral("commit"))
        + QStringLiteral(" of its own");
    // The remote is named only when some of the commits are published; with published at 0 the
    // hint ends after the branch's own commits.
    if (preview.published > 0)
        hint += QStringLiteral(" · on ") + remote();
    return hint;
}

QString RebaseSummary::ontoHint() const
{
    // Both sides are picked but don't form a complete choice. This has to come before the read()
    // test, which is also false here and would leave the hint empty.
    if (choice.onto && choice.branch && !choice.isComplete())
        return QStringLiteral("Choose a branch other than ") + branch();
    if (!read())
        return QString();
    if (upToDate())
        return QStringLiteral("Nothing ") + branch() + QStringLiteral(" doesn't have");
    return Counted::of(preview.ontoCount, QStringLiteral("commit")) + QLatin1Char(' ') + branch()
        + QStringLiteral(" doesn't have");
}

bool RebaseSummary::showsResult() const
{
    return read() && !upToDate();
}

QString RebaseSummary::resultTitle() const
{
    if (!read())
        return QString();
    // The order of the cases decides the title. With ontoCount 0 it is up to date even if
    // replayedCount is 5; with ontoCount 4 and replayedCount 0 the branch only moves; with 4 and 5
    // the five commits are replayed.
    if (upToDate())
        return QStringLiteral("Already up to date");
    if (onlyMoves())
        return branch() + QStringLiteral(" moves ahead to ") + onto();
    return Counted::of(preview.replayedCount, QStringLiteral("commit")) + QStringLiteral(" will be replayed on top of ")
        + onto();
}

QString RebaseSummary::resultText() const
{
    if (!read())
        return QString();
    if (upToDate())
        return branch() + QStringLiteral(" already has every commit of ") + onto() + QLatin1Char('.');
    if (onlyMoves())
        return branch() + QStringLiteral(" has no commits of its own, so it simply moves to ") + onto()
            + QLatin1Char('.');
    return QStringLiteral("Each commit of ") + branch() + QStringLiteral(" is applied again after ") + onto()
        + QStringLiteral("'s newest commit. They get new ids and the history stays one straight line, with no merge "
                         "commit.");
}

QString RebaseSummary::leftOutText() const
{
    if (!showsResult())
        return QString();
    const int merges = preview.merges;
    const int already = preview.alreadyOnto;
    // Three wordings for two counts: 2 merges and 0 already there end here, 2 and 3 take the
    // combined sentence below, and 0 and 3 reach the last one. With both at 0 the text is empty.
    if (merges != 0 && already == 0)
        return QStringLiteral("Git leaves out ") + Counted::of(merges, QStringLiteral("merge commit"))
            + QStringLiteral("; conflicts they resolved can come back.");
    if (merges != 0)
        return QStringLiteral("Git leaves out ") + Counted::of(merges, QStringLiteral("merge commit"))
            + QStringLiteral(" (conflicts they resolved can come back) and ")
            + Counted::of(already, QStringLiteral("commit")) + QLatin1Char(' ') + onto()
            + QStringLiteral(" already has.");
    if (already != 0)
        return QStringLiteral("Git leaves out ") + Counted::of(already, QStringLiteral("commit")) + QLatin1Char(' ')
            + onto() + QStringLiteral(" already has.");
    return QString();
}

bool RebaseSummary::showsCheck() const
{
    // A plain move replays nothing, so it needs no conflict check. The last test is the opposite
    // of the one in hasBothSides(), so the two flags are never true together.
    return showsResult() && !onlyMoves() && !preview.hasBothSides();
}

QString RebaseSummary::checkText() const
{
    // Tests only whether the list is present, not whether it is empty. The first wording therefore
    // relies on showsCheck(), which has already ruled out a preview with files on both sides.
    return preview.bothSides ? QStringLiteral("No file is changed on both sides")
                             : QStringLiteral("Conflicts show while the rebase runs");
}

bool RebaseSummary::hasBothSides() const
{
    return showsResult() && preview.hasBothSides();
}

QString RebaseSummary::conflictTitle() const
{
    const int count = bothSides();
    return Counted::of(count, QStringLiteral("file")) + (count == 1 ? QStringLiteral(" is") : QStringLiteral(" are"))
        + QStringLiteral(" changed on both sides");
}

QStringList RebaseSummary::conflictFiles() const
{
    // An absent list gives the same empty result as a list without files. Otherwise the first
    // paths are taken in the preview's order and escaped for display.
    QStringList files;
    if (!preview.bothSides)
        return files;
    const qsizetype listed = qMin<qsizetype>(preview.bothSides->size(), listedPaths);
    files.reserve(listed);
    for (qsizetype at = 0; at < listed; ++at)
        files.append(preview.bothSides->at(at).displayEscaped());
    return files;
}

QString RebaseSummary::conflictMore() const
{
    // Exactly 6 files still fit in the list, so the line starts with the seventh.
    if (bothSides() <= listedPaths)
        return QString();
    return QStringLiteral("and ") + Counted::of(bothSides() - listedPaths, QStringLiteral("more file"));
}

QString RebaseSummary::conflictText() const
{
    return QStringLiteral("The rebase may stop at a conflict in one of the commits. Orvo then opens Rebase in "
                          "progress, where you resolve it, skip that commit or abort.");
}

bool RebaseSummary::showsMainline() const
{
    if (!showsResult() || preview.published <= 0)
        return false;
    // A known answer wins over the name, even when it is false: a branch called main whose
    // upstream is known not to be the default gets no mainline warning.
    if (preview.upstreamIsDefault)
        return *preview.upstreamIsDefault;
    // Fallback for when the preview can't tell. The match is exact and case-sensitive, so "Main"
    // or "main-2" doesn't count.
    return branch() == QLatin1String("main") || branch() == QLatin1String("master");
}

QString RebaseSummary::mainlineTitle() const
{
    return QStringLiteral("This rewrites ") + branch() + QStringLiteral(", the branch others build on");
}

QString RebaseSummary::mainlineText() const
{
    // The ending follows canRebaseOtherWay(): a full stop when the reverse rebase can be offered,
    // otherwise the instruction to switch first, as with a remote onto.
    return QStringLiteral("Its ") + Counted::of(preview.replayedCount, QStringLiteral("commit"))
        + (preview.replayedCount == 1 ? QStringLiteral(" gets a new id") : QStringLiteral(" get new ids"))
        + QStringLiteral(" on ") + remote() + QStringLiteral(", and everyone who pulled ") + branch()
        + QStringLiteral(" has to reset it. To bring ") + ontoLocal()
        + QStringLiteral(" up to date instead, rebase it onto ") + branch()
        + (canRebaseOtherWay() ? QStringLiteral(".") : QStringLiteral(": switch to it first."));
}

bool RebaseSummary::canRebaseOtherWay() const
{
    return showsMainline() && choice.onto && !choice.onto->isRemote;
}

QString RebaseSummary::otherWayAction() const
{
    return QStringLiteral("Rebase ") + ontoLocal() + QStringLiteral(" onto ") + branch() + QStringLiteral(" instead");
}

bool RebaseSummary::showsPublished() const
{
    // Excluding showsMainline() keeps the two warnings apart, so a published branch gets one or
    // the other.
    return showsResult() && preview.published > 0 && !showsMainline();
}

QString RebaseSummary::publishedTitle() const
{
    return branch() + QStringLiteral(" is already on ") + remote();
}

QString RebaseSummary::publishedText() const
{
    return QStringLiteral("The rebase gives its commits new ids, so the branch will no longer match ")
        + preview.upstream.value_or(QString())
        + QStringLiteral(". Afterwards Orvo offers Force push with lease; anyone who already pulled the branch has to "
                         "reset it.");
}

bool RebaseSummary::showsLocalOnly() const
{
    // Looks at the upstream, while showsPublished() looks at the published count. A branch with an
    // upstream but 0 published commits gets neither note.
    return showsResult() && !preview.upstream;
}

QString RebaseSummary::localOnlyText() const
{
    return branch() + QStringLiteral(" is not on a remote yet, so rewriting its commits affects no one else.");
}

QString RebaseSummary::commitsCaption() const
{
    // Uses the full replayedCount rather than the length of the list from commits(); moreCommits()
    // words the preview's remainder.
    return QStringLiteral("COMMITS BEING REPLAYED · ") + QString::number(preview.replayedCount);
}

QString RebaseSummary::moreCommits() const
{
    const int more = preview.moreCount();
    return more == 0 ? QString() : QStringLiteral("and ") + QString::number(more) + QStringLiteral(" more");
}

QString RebaseSummary::action() const
{
    // Without a result to show, the label names no branches, so it never reads as a sentence with
    // gaps.
    return showsResult() ? QStringLiteral("Rebase ") + branch() + QStringLiteral(" onto ") + onto()
                         : QStringLiteral("Rebase");
}

bool RebaseSummary::canStart() const
{
    // changed() is also 0 without a snapshot, so the pointer is tested on its own, and before it
    // is followed.
    return showsResult() && changed() == 0 && snapshot && snapshot->canStartOperation();
}

} // namespace Orvo::Domain
