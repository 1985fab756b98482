/*
 * Throws away the working-tree changes of a selection by running up to four kinds of git command
 * in a fixed order, and then reads the paths back before it names an outcome. `discard` picks the
 * matching rows from the write state, refuses early where nothing should run, and hands a `Pass`
 * to `VerifiedGitOperation` as a run and a verify callback. The `Pass` stamps the files before git
 * starts and remembers the step that failed. Its verification weighs both against a fresh read, so
 * exit codes alone never decide the answer. `cleanUntracked` shares the grouped deletion but does
 * no such read.
 */
#include "Infrastructure/Git/Index/DiscardWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Index/WorkingFileStamp.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Parsing/PathBatches.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <functional>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::GitPath;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace IndexOutcomeText = Domain::IndexOutcomeText;
namespace WriteOutcomeText = Domain::WriteOutcomeText;

// The steps of a discard, in the order they run.
enum class DiscardStep { None, Restore, Submodules, IntentToAdd, Clean };

// The chosen rows of the write state and the four lists formed from them, in status order.
struct DiscardSelection {
    QList<FileStatus> chosen;
    QList<GitPath> intentToAdd;
    // Untracked and intent-to-add rows together. A chosen row is either here or in `tracked`,
    // never in both, so the two sizes add up to the number of chosen rows.
    QList<GitPath> deletable;
    QList<GitPath> tracked;
    // Display strings, because these go to git as command-line arguments and not through standard
    // input. A submodule row is also in `tracked` or `deletable`.
    QStringList submodules;
    // The chosen rows each step from that one on still has to change, for the check that they are untouched.
    QList<FileStatus> submoduleAndDeletableRows;
    QList<FileStatus> deletableRows;
};

namespace {

// Walks the status rows and not the request, so a path requested twice counts once and a requested
// path that no longer has a working-tree change is silently left out.
DiscardSelection discardSelection(const Domain::DiscardRequest& request, const RepositorySnapshot& state)
{
    QSet<QByteArray> requested;
    for (const GitPath& path : request.paths)
        requested.insert(path.bytes());
    DiscardSelection selection;
    for (const FileStatus& row : state.files) {
        if (!row.isWorkingTreeChange() || !requested.contains(row.path.bytes()))
            continue;
        selection.chosen.append(row);
        // The lists overlap on purpose: an intent-to-add file lands in `intentToAdd` and in
        // `deletable`, since its index entry has to be dropped before the file can be deleted.
        if (row.isIntentToAdd())
            selection.intentToAdd.append(row.path);
        const bool deletable = row.isUntracked() || row.isIntentToAdd();
        (deletable ? selection.deletable : selection.tracked).append(row.path);
        if (deletable)
            selection.deletableRows.append(row);
        if (row.isSubmodule)
            selection.submodules.append(row.path.display());
        if (deletable || row.isSubmodule)
            selection.submoduleAndDeletableRows.append(row);
    }
    return selection;
}

QStringList displayPaths(const QList<GitPath>& paths)
{
    QStringList shown;
    shown.reserve(paths.size());
    for (const GitPath& path : paths)
        shown.append(path.display());
    return shown;
}

// Keeps the order of the rows, which lets the `Pass` constructor match stamps to rows by position.
QList<QByteArray> pathBytes(const QList<FileStatus>& rows)
{
    QList<QByteArray> bytes;
    bytes.reserve(rows.size());
    for (const FileStatus& row : rows)
        bytes.append(row.path.bytes());
    return bytes;
}

// What a status row says of its path, as far as a discard changes it.
struct DiscardRowState {
    QChar index;
    QChar worktree;
    bool moved = false;
    bool ownChanges = false;
    // Compares all four fields, so a submodule that moved or gained changes of its own counts as
    // different even when both status characters are the same.
    bool operator==(const DiscardRowState& other) const = default;
};

DiscardRowState discardRowState(const FileStatus& row)
{
    return DiscardRowState { .index = row.index,
        .worktree = row.worktree,
        .moved = row.isSubmoduleMoved,
        .ownChanges = row.submoduleHasOwnChanges };
}

// The result of a stop that a fresh read proved changed nothing: what the router says of the same failure.
GitWriteResult stoppedWithoutChanges(const std::exception_ptr& failure)
{
    // Rethrows to sort the failure by type, so `failure` must not be null; `verify` tests that
    // first. The specific handlers stand before the `std::exception` one because the first match
    // wins. An error that is not an expected git failure falls through to the Uncertain answer at
    // the end.
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::OperationCanceledException&) {
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
            .message = WriteOutcomeText::operationCanceled() };
    } catch (const GitOutputLimitException&) {
        return GitWriteResult::rejected(WriteOutcomeText::tooMuchOutput());
    } catch (const std::exception& error) {
        if (GitFailures::isExpected(error))
            return GitWriteResult::rejected(WriteOutcomeText::couldNotComplete());
    } catch (...) {
    }
    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = WriteOutcomeText::unverified() };
}

GitWriteResult uncertain(const QString& message, const QString& details = {})
{
    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = message, .details = details };
}

// Why a selection is refused before anything runs: a submodule with changes of its own, or nothing left to discard.
std::optional<GitWriteResult> refusalBeforeRunning(const DiscardSelection& selection)
{
    // One submodule with changes of its own refuses the whole selection, and all such submodules
    // are gathered first so that the message names them together.
    QStringList ownChanges;
    for (const FileStatus& row : selection.chosen) {
        if (row.isSubmodule && row.submoduleHasOwnChanges)
            ownChanges.append(row.path.displayEscaped());
    }
    if (!ownChanges.isEmpty())
        return GitWriteResult::rejected(IndexOutcomeText::submoduleChangesKept(ownChanges.join(QStringLiteral(", "))));
    // Both lists are empty exactly when no requested path matched a working-tree change in the
    // write state.
    if (selection.tracked.isEmpty() && selection.deletable.isEmpty())
        return GitWriteResult::rejected(IndexOutcomeText::selectionMoved());
    return std::nullopt;
}

// Makes git read NUL-separated paths from standard input, so a long selection does not run into
// the command-line length limit and a line break in a file name does not split it. Any command
// using these arguments must also be given the encoded paths as input.
const QStringList& pathspecsFromStandardInput()
{
    static const QStringList arguments { QStringLiteral("--pathspec-from-file=-"),
        QStringLiteral("--pathspec-file-nul") };
    return arguments;
}

} // namespace

// One discard of a selection as its steps run and a fresh read proves them: the file-system stamps its rows had
// before, and the step git failed on.
class DiscardWriter::Pass {
public:
    // Keeps references to the writer, the selection and the root, so all three must outlive the
    // pass.
    Pass(const DiscardWriter& writer, const DiscardSelection& selection, const QString& root)
        : writer_(writer)
        , selection_(selection)
        , root_(root)
        , count_(static_cast<int>(selection.tracked.size() + selection.deletable.size()))
        , deletes_(!selection.deletable.isEmpty())
    {
        // The stamps have to be taken before the first git command; taken later, they would
        // already show its changes and `untouched` would prove nothing.
        const QList<WorkingFileStamp> before = WorkingFileStamp::of(root_, pathBytes(selection_.chosen));
        for (qsizetype at = 0; at < selection_.chosen.size(); ++at)
            stampBefore_.insert(selection_.chosen[at].path.bytes(), before[at]);
    }

    // The steps in their order, up to the first git failed in: the last run.
    GitResult run(const CancellationToken& stepToken)
    {
        // Stays default-constructed when no step reports into it: for a selection of untracked
        // files that are all deleted, no earlier step runs and `cleanGroups` returns a result only
        // on failure. `verify` therefore goes by `failed_` and uses the result just for details.
        GitResult last;
        // Without a source, `git restore --worktree` copies from the index, so staged changes
        // survive the discard.
        if (!selection_.tracked.isEmpty()
            && !step(DiscardStep::Restore,
                QStringList { QStringLiteral("restore"), QStringLiteral("--worktree") } + pathspecsFromStandardInput(),
                WriteCommandRunner::encodePaths(selection_.tracked), last, stepToken))
            return last;
        // Checks out the commit recorded in the index, which must already be present locally
        // because nothing is fetched. The emptiness test matters: without paths, `git submodule
        // update` would work on all initialized submodules.
        if (!selection_.submodules.isEmpty()
            && !step(DiscardStep::Submodules,
                QStringList { QStringLiteral("submodule"), QStringLiteral("update"), QStringLiteral("--checkout"),
                    QStringLiteral("--no-fetch"), QStringLiteral("--recursive"), QStringLiteral("--") }
                    + selection_.submodules,
                std::nullopt, last, stepToken))
            return last;
        // Has to come before the deletion: `git clean` removes only files that are not in the
        // index, and an intent-to-add file still has an entry there. `--cached` leaves the file
        // itself in place.
        if (!selection_.intentToAdd.isEmpty()
            && !step(DiscardStep::IntentToAdd,
                QStringList { QStringLiteral("rm"), QStringLiteral("--cached"), QStringLiteral("--quiet") }
                    + pathspecsFromStandardInput(),
                WriteCommandRunner::encodePaths(selection_.intentToAdd), last, stepToken))
            return last;
        if (deletes_) {
            if (std::optional<GitResult> refused
                = writer_.cleanGroups(root_, displayPaths(selection_.deletable), stepToken)) {
                // Set by hand because the deletion does not go through `step`, which otherwise
                // records the failure.
                failed_ = DiscardStep::Clean;
                last = std::move(*refused);
            }
        }
        return last;
    }

    // Must follow `run`, whose `failed_` it reads. An exception is handled before `failed_`, since
    // a step that throws leaves that field at None.
    GitWriteResult verify(const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const CancellationToken& readToken) const
    {
        const QString details = GitOutputText::details(result);
        if (failure) {
            // Stopped, or a run that failed to start or to finish: nothing is claimed that the read does not show.
            if (untouched(selection_.chosen, true, readToken))
                return stoppedWithoutChanges(failure);
            // A stop may arrive after the work was finished: if no chosen path shows a
            // working-tree change any more, the discard counts as done. Changes on only some paths
            // end as Uncertain.
            if (!writer_.stillChanged(root_, selection_.chosen, readToken))
                return discarded();
            return uncertain(WriteOutcomeText::stoppedAfterChanges());
        }
        switch (failed_) {
        // Exit code zero from the steps is not enough; one chosen path that still reads as changed
        // turns the answer into Uncertain.
        case DiscardStep::None:
            if (writer_.stillChanged(root_, selection_.chosen, readToken))
                return uncertain(WriteOutcomeText::unverified());
            return discarded();
        // Nothing ran before this step, so a refusal requires all chosen rows to be as they were.
        case DiscardStep::Restore:
            if (untouched(selection_.chosen, true, readToken))
                return GitWriteResult::rejected(IndexOutcomeText::notRestoredFromIndex(), details);
            break;
        case DiscardStep::Submodules:
            if (untouched(selection_.submoduleAndDeletableRows, true, readToken))
                return GitWriteResult::rejected(IndexOutcomeText::notRestoredFromIndex(), details);
            break;
        case DiscardStep::IntentToAdd:
            if (untouched(selection_.deletableRows, true, readToken))
                return partlyDone(details);
            break;
        case DiscardStep::Clean:
            // The intent-to-add entries are already dropped, so only the files themselves must be there as they were.
            if (untouched(selection_.deletableRows, false, readToken))
                return partlyDone(details);
            break;
        }
        return uncertain(WriteOutcomeText::unverified(), details);
    }

private:
    // Runs one step; false, with the step kept as the failed one, when git failed in it.
    bool step(DiscardStep which, const QStringList& arguments, std::optional<QByteArray> input, GitResult& last,
        const CancellationToken& stepToken)
    {
        // Stored before the exit code is tested, so `run` hands back the output of the step that
        // failed.
        last = writer_.runner_.run(root_, arguments, stepToken, { .standardInput = std::move(input) });
        if (last.exitCode != 0)
            failed_ = which;
        return last.exitCode == 0;
    }

    // Whether every row still reads back as it was: the same file-system stamp and, unless only the files count,
    // the same status.
    bool untouched(const QList<FileStatus>& rows, bool compareStatus, const CancellationToken& readToken) const
    {
        // Stamps are compared first: a file that differs settles the answer without another git
        // run.
        for (const FileStatus& row : rows) {
            if (!stampBefore_.value(row.path.bytes(), WorkingFileStamp { .known = false })
                     .sameAs(WorkingFileStamp::of(root_, row.path.bytes())))
                return false;
        }
        if (!compareStatus)
            return true;
        QHash<QByteArray, DiscardRowState> now;
        for (const FileStatus& row : writer_.statusOf(root_, rows, readToken))
            now.insert(row.path.bytes(), discardRowState(row));
        // A row missing from the fresh read means the path no longer has the status it had, so it
        // counts as touched. Looking rows up by path makes the order of git's answer irrelevant.
        for (const FileStatus& row : rows) {
            const auto found = now.constFind(row.path.bytes());
            if (found == now.cend() || *found != discardRowState(row))
                return false;
        }
        return true;
    }

    // The untracked files were left as they were after the tracked ones (or the submodules) were restored: part of
    // the discard is done, which no refusal may say.
    GitWriteResult partlyDone(const QString& details) const
    {
        // With three untracked files chosen and nothing else, both lists are empty and the answer
        // is Rejected. Add one modified tracked file, and its restore has already run, so the same
        // failure becomes Uncertain.
        if (selection_.tracked.isEmpty() && selection_.submodules.isEmpty())
            return GitWriteResult::rejected(IndexOutcomeText::untrackedNotDeleted(), details);
        return uncertain(IndexOutcomeText::untrackedNotDeleted(), details);
    }

    // The count covers restored and deleted paths alike: two tracked and three untracked files
    // give `discarded(5, true)`.
    GitWriteResult discarded() const
    {
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = IndexOutcomeText::discarded(count_, deletes_) };
    }

    const DiscardWriter& writer_;
    const DiscardSelection& selection_;
    const QString& root_;
    const int count_;
    const bool deletes_;
    QHash<QByteArray, WorkingFileStamp> stampBefore_;
    // Set at most once, because `run` ends at the first failing step.
    DiscardStep failed_ = DiscardStep::None;
};

// `runner_` runs the commands that change something, `plain_` the status reads that check them.
DiscardWriter::DiscardWriter(WriteCommandRunner runner, PresetGitRunner plain)
    : runner_(std::move(runner))
    , plain_(std::move(plain))
{
}

GitWriteResult DiscardWriter::discard(
    const Domain::DiscardRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const DiscardSelection selection = discardSelection(request, state);
    if (std::optional<GitWriteResult> refused = refusalBeforeRunning(selection))
        return std::move(*refused);
    // Declared after the selection it refers to and before the operation whose callbacks capture
    // it by reference; it must stay alive until that call returns.
    Pass pass(*this, selection, state.root);
    // Names the index file of the git directory, and is left out when the state has no such
    // directory. The operation receives only a pointer to it, or null, so it lives in this scope.
    const std::optional<StoppedWriteLock> lock = state.gitDirectory
        ? std::optional<StoppedWriteLock>(
            StoppedWriteLock(QStringList { QDir(*state.gitDirectory).filePath(QStringLiteral("index")) }))
        : std::nullopt;
    // The steps get no time limit of their own, while the verifying read is bounded by
    // `verificationLimit`.
    return VerifiedGitOperation::run({
        .run = [&pass](const CancellationToken& stepToken) { return pass.run(stepToken); },
        .verify = [&pass](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                      const CancellationToken& readToken) { return pass.verify(result, failure, readToken); },
        .fallback =
            [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                return uncertain(WriteOutcomeText::unverified(), GitOutputText::details(result));
            },
        .timeLimit = std::nullopt,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = lock ? &*lock : nullptr,
    });
}

// Passes the paths as arguments in slices of `cleanGroup`: if that were 100, 250 paths would make
// runs starting at 0, 100 and 200, the last with 50. An empty list runs nothing, which is
// essential, as `git clean --force` without a path would delete untracked files across the
// directory. The first failing group ends the loop, with the groups before it already deleted.
std::optional<GitResult> DiscardWriter::cleanGroups(
    const QString& root, const QStringList& paths, const CancellationToken& token) const
{
    for (qsizetype start = 0; start < paths.size(); start += cleanGroup) {
        const QStringList arguments = QStringList {
            QStringLiteral("clean"), QStringLiteral("--force"), QStringLiteral("--quiet"), QStringLiteral("--")
        } + paths.mid(start, cleanGroup);
        GitResult result = runner_.run(root, arguments, token);
        if (result.exitCode != 0)
            return result;
    }
    return std::nullopt;
}

// Returns nothing when all groups exited with zero; otherwise it passes on git's output from the
// group that failed.
std::optional<GitWriteResult> DiscardWriter::cleanUntracked(
    const QString& root, const QStringList& paths, const CancellationToken& token) const
{
    if (const std::optional<GitResult> refused = cleanGroups(root, paths, token))
        return GitWriteResult::rejected(IndexOutcomeText::untrackedNotDeleted(), GitOutputText::details(*refused));
    return std::nullopt;
}

QList<FileStatus> DiscardWriter::statusOf(
    const QString& root, const QList<FileStatus>& rows, const CancellationToken& token) const
{
    QStringList pathspecs;
    pathspecs.reserve(rows.size());
    // The `:(literal)` prefix turns off wildcards: without it, a file named `a[1].txt` could also
    // bring in the status of `a1.txt`.
    for (const FileStatus& row : rows)
        pathspecs.append(QStringLiteral(":(literal)") + row.path.display());
    QList<FileStatus> found;
    for (const QStringList& batch : PathBatches::of(pathspecs))
        found += WorkingTreeStatus::paths(plain_, root, batch, token);
    return found;
}

// Asks git afresh about the chosen paths and ignores rows that are not working-tree changes, so
// what remains staged does not count against the discard.
bool DiscardWriter::stillChanged(
    const QString& root, const QList<FileStatus>& chosen, const CancellationToken& token) const
{
    QStringList pathspecs;
    pathspecs.reserve(chosen.size());
    for (const FileStatus& row : chosen)
        pathspecs.append(QStringLiteral(":(literal)") + row.path.display());
    for (const QStringList& batch : PathBatches::of(pathspecs)) {
        // One changed row settles the answer, so the remaining batches are not read.
        for (const FileStatus& row : WorkingTreeStatus::paths(plain_, root, batch, token)) {
            if (row.isWorkingTreeChange())
                return true;
        }
    }
    return false;
}

} // namespace Orvo::Infrastructure
