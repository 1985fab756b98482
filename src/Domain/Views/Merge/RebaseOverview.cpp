/*
 * Describes a stopped rebase: which step it is at, what keeps it from going on and what Continue
 * will do. The facts come from the snapshot's rebase record, the lists of conflicted and resolved
 * files, and the snapshot's own file states. remaining(), continueHint(), messageCaption() and
 * steps() each walk a chain of obstacles in which the first match decides the words, so a new stop
 * reason has to be placed with care in all four. Without a rebase record the texts that need one
 * are empty.
 */
#include "Domain/Views/Merge/RebaseOverview.h"

#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeRowText.h"

namespace Orvo::Domain {

const RebaseOverview& RebaseOverview::empty()
{
    static const RebaseOverview overview;
    return overview;
}

const RepositoryRebase* RebaseOverview::rebase() const
{
    // Points into the snapshot and owns nothing. The pointer is good only while this overview
    // keeps the same snapshot.
    return snapshot && snapshot->rebase ? &*snapshot->rebase : nullptr;
}

bool RebaseOverview::supported() const
{
    // Narrower than having a record: a rebase can be present and still not be one that can be
    // continued here.
    return snapshot && snapshot->hasSupportedRebase();
}

int RebaseOverview::markers() const
{
    int count = 0;
    for (const MergeResolved& file : files.resolved)
        count += file.hasMarkers ? 1 : 0;
    return count;
}

QStringList RebaseOverview::unstaged() const
{
    QStringList paths;
    if (!snapshot)
        return paths;
    for (const FileStatus& file : snapshot->files) {
        // Lists tracked files with changes in the working tree. Untracked files and submodules are
        // left out, so they do not count as something to stage.
        if (file.isWorkingTreeChange() && !file.isUntracked() && !file.isSubmodule)
            paths.append(file.path.displayEscaped());
    }
    return paths;
}

namespace {

// "a.txt", "a.txt and b.txt", "a.txt, b.txt, c.txt and 2 more".
QString named(const QStringList& paths)
{
    // Expects at least one path, because the branch for short lists reads the last one. Two paths
    // give "a.txt and b.txt" and three give "a.txt, b.txt and c.txt"; from four on, three are
    // named and the rest counted.
    constexpr qsizetype shown = 3;
    if (paths.size() == 1)
        return paths.first();
    if (paths.size() <= shown)
        return paths.mid(0, paths.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + paths.last();
    return paths.mid(0, shown).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + QString::number(paths.size() - shown) + QStringLiteral(" more");
}

} // namespace

int RebaseOverview::done() const
{
    // This is the number of the step the rebase stands at, and that step may still be unfinished.
    // progress() uses applied() instead.
    return rebase() ? rebase()->step() : 0;
}

int RebaseOverview::total() const
{
    return rebase() ? rebase()->total() : 0;
}

QString RebaseOverview::branch() const
{
    return rebase() ? rebase()->branch.value_or(QString()) : QString();
}

QString RebaseOverview::onto() const
{
    return rebase() ? rebase()->ontoText() : QString();
}

QString RebaseOverview::step() const
{
    return rebase() ? RebaseText::step(done(), total()) : QString();
}

QString RebaseOverview::direction() const
{
    return supported() ? branch() + QStringLiteral(" onto ") + onto() : QString();
}

QString RebaseOverview::remaining() const
{
    const RepositoryRebase* running = rebase();
    // An unsupported rebase shows its recorded limitation, if it has one. Past this point running
    // is used without a null test, so hasSupportedRebase() must hold only when the record is set.
    if (!supported())
        return running ? running->limitation.value_or(QString()) : QString();
    const QString at = step();
    // Conflicts come first because they have to be settled before any of the later advice can be
    // followed.
    if (open() > 0)
        return at + QStringLiteral(" stopped: ") + Counted::inConflict(open());
    if (hasMarkers()) {
        const int marked = markers();
        return at + QStringLiteral(": ") + Counted::of(marked, QStringLiteral("file"))
            + (marked == 1 ? QStringLiteral(" still contains") : QStringLiteral(" still contain"))
            + QStringLiteral(" conflict markers.");
    }
    // An edit stop comes before the test for unstaged files, since changing files is the purpose
    // of such a stop.
    if (running->stoppedForEdit)
        return at + QStringLiteral(" stopped so you can edit it. Continue replays the rest.");
    // The list is built once and used for the test, the names and the verb, so they agree: one
    // file takes "has", several take "have".
    if (const QStringList changed = unstaged(); !changed.isEmpty())
        return at + QStringLiteral(": ") + named(changed)
            + (changed.size() == 1 ? QStringLiteral(" has") : QStringLiteral(" have"))
            + QStringLiteral(" changes that are not staged. Git continues the rebase only once every change is "
                             "staged: stage or discard them, then continue.");
    // The two fold cases that need a terminal are tested before foldNotCommitted, whose text
    // promises that Continue folds the commit again. If that one came first, it would hide them.
    if (running->foldPlanChanged)
        return at
            + QStringLiteral(": Git could not fold it into the commit before it, and its plan was changed in a "
                             "terminal. Finish the rebase there or abort.");
    if (running->foldRepeatsMessage)
        return at
            + QStringLiteral(": Git could not fold it into the commit before it. Finish it in a terminal or abort.");
    // Shared ending of the two sentences that allow Continue. With commits left it says how many
    // are replayed, otherwise that the rebase finishes. It begins with a space and carries the
    // full stop.
    const QString rest = left() > 0
        ? QStringLiteral(" and replays the ") + Counted::of(left(), QStringLiteral("commit")) + QStringLiteral(" left.")
        : QStringLiteral(" and finishes the rebase.");
    if (running->foldNotCommitted)
        return at + QStringLiteral(": Git could not fold it into the commit before it. Continue folds it again") + rest;
    return at + QStringLiteral(": every conflict is resolved. Continue commits it") + rest;
}

double RebaseOverview::progress() const
{
    // Guards the division and gives 0 when no total is known. With 2 applied of 8 the result is
    // 25.0; the 100.0 keeps it from being an integer division.
    if (!rebase() || total() <= 0)
        return 0.0;
    return applied() * 100.0 / total();
}

QString RebaseOverview::progressText() const
{
    if (!rebase())
        return QString();
    return QString::number(applied()) + QStringLiteral(" of ") + QString::number(total())
        + QStringLiteral(" commits applied");
}

QString RebaseOverview::continueHint() const
{
    // Runs through much the same order as remaining() but does not test for support, so running
    // may be null further down and is checked each time.
    if (open() > 0)
        return QStringLiteral("Continue is available once every conflict in this commit is resolved · ")
            + QString::number(open()) + QStringLiteral(" left");
    if (hasMarkers())
        return QStringLiteral("Blocked: a staged file still has conflict markers");
    // Stands before the fold cases, so these show only after the tracked changes have been staged.
    if (hasUnstaged())
        return QStringLiteral("Continue is available once every change is staged · ")
            + QString::number(unstaged().size()) + QStringLiteral(" not staged");
    const RepositoryRebase* running = rebase();
    if (running && running->foldPlanChanged)
        return QStringLiteral("Git could not fold this commit into the one before it, and its plan was changed in a "
                              "terminal since. Finish the rebase there, or Abort puts the branch back as it was.");
    // Continue would fold again and add the message a second time, so the text leads to the
    // terminal steps instead.
    if (running && running->foldRepeatsMessage)
        return QStringLiteral(
            "Git could not fold this commit into the one before it, and folding it again adds its message a second "
            "time. In a terminal, run git commit --amend --no-edit if changes are staged, then git rebase "
            "--continue, and delete the repeated message in the editor Git opens; or Abort puts the branch back as "
            "it was.");
    // The message field has no effect in this case, because the fold takes its message from the
    // plan; the hint says so to prevent a lost edit.
    if (running && running->foldNotCommitted)
        return QStringLiteral("Continue folds ") + step()
            + QStringLiteral(" into the commit before it with the message the plan gives, not this one.");
    // Commits still waiting mean that another stop is possible, which the sentence for the last
    // commit does not need to mention.
    if (left() > 0)
        return QStringLiteral("Continue commits ") + step()
            + QStringLiteral(" with this message, then replays the rest; a new conflict stops it here again.");
    return QStringLiteral("Continue commits the last commit with this message and finishes the rebase.");
}

QString RebaseOverview::markersText() const
{
    return MergeText::markersText(files.withMarkers());
}

QString RebaseOverview::messageCaption() const
{
    const RepositoryRebase* running = rebase();
    if (!running)
        return QString();
    QString what;
    // Only the last case lets the user edit the message here. The order of the fold flags matches
    // remaining() and continueHint(), so the caption and the hint describe the same situation.
    if (running->foldPlanChanged)
        what = QStringLiteral("the rebase is finished in a terminal");
    else if (running->foldRepeatsMessage)
        what = QStringLiteral("the message is set in Git's editor in a terminal");
    else if (running->foldNotCommitted)
        what = QStringLiteral("the fold keeps the plan's message");
    else
        what = QStringLiteral("its message; edit it here before continuing");
    // At step 3 of 7 without a fold problem this reads "Commit 3 of 7 · its message; edit it here
    // before continuing".
    return QStringLiteral("Commit ") + QString::number(done()) + QStringLiteral(" of ") + QString::number(total())
        + QStringLiteral(" · ") + what;
}

QString RebaseOverview::fileStatusBanner() const
{
    // Without a rebase step() is empty and the sentence would lack its beginning, so show it only
    // when showsFileStatusBanner() is true.
    return step() + QStringLiteral(" has ") + Counted::of(open(), QStringLiteral("file"))
        + QStringLiteral(" in conflict. Conflicts are resolved in the rebase view, not here.");
}

bool RebaseOverview::showsFileStatusBanner() const
{
    return supported() && hasConflicts();
}

QString RebaseOverview::sidebarCount() const
{
    if (!rebase())
        return QString();
    // Shows the step and not the open files, unlike the merge count: step 3 of 7 gives "3/7".
    return QString::number(done()) + QLatin1Char('/') + QString::number(total());
}

QString RebaseOverview::sidebarTip() const
{
    if (!rebase())
        return QString();
    QString tip = QStringLiteral("Rebase at ") + step();
    if (open() > 0)
        tip += QStringLiteral(" · ") + Counted::of(open(), QStringLiteral("file")) + QStringLiteral(" in conflict");
    return tip;
}

// Joins the finished and the waiting commits into one numbered list in replay order, with the stop
// reason on the step the rebase stands at.
QList<RebaseStepLine> RebaseOverview::steps() const
{
    const RepositoryRebase* running = rebase();
    if (!running)
        return {};
    QString stopNote;
    // Conflicts and markers both count as a stop, and stoppedForEdit only changes the word used
    // for it. An edit stop without either of them falls through to the later notes.
    if (open() > 0 || hasMarkers())
        stopNote = running->stoppedForEdit ? QStringLiteral("stopped · edit") : QStringLiteral("stopped · conflict");
    else if (running->foldRepeatsMessage || running->foldPlanChanged)
        stopNote = QStringLiteral("finish in a terminal");
    else
        stopNote = QStringLiteral("ready to continue");
    // A reference is enough here, as the list lives in the snapshot. The waiting commits are kept
    // in a local list so that the loop and the reserve use the same result.
    const QList<RebaseCommit>& doneSteps = running->done;
    const QList<RebaseCommit> waiting = running->waiting();
    const int count = static_cast<int>(doneSteps.size());
    QList<RebaseStepLine> lines;
    lines.reserve(doneSteps.size() + waiting.size());
    for (int at = 0; at < count; ++at) {
        // The last entry of done is the commit being worked on, so it is Current and carries
        // stopNote; those before it are Applied. An empty done list therefore yields no Current
        // line.
        const bool current = at + 1 == count;
        lines.append(RebaseStepLine { .number = at + 1,
            .commit = doneSteps.at(at),
            .state = current ? RebaseStepState::Current : RebaseStepState::Applied,
            .note = current ? stopNote : QStringLiteral("applied") });
    }
    for (int at = 0; at < waiting.size(); ++at)
        lines.append(RebaseStepLine { .number = count + at + 1,
            .commit = waiting.at(at),
            .state = RebaseStepState::Waiting,
            .note = QStringLiteral("waiting") });
    return lines;
}

} // namespace Orvo::Domain
