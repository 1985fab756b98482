/*
 * Applies or undoes one commit on the current branch, and finishes, skips or aborts such an
 * operation once it is open. start() refuses what it can before anything is written, runs git, and
 * lets verify() compare a fresh snapshot with the one taken before. finish() continues after
 * conflicts, or turns to skip() when nothing is left to commit; skip() and abort() share
 * endWithoutCommit(). Success is read from the repository's new state and not from git's exit
 * code, and a state that fits no known ending is reported as Uncertain. A Kind carries what
 * differs between cherry-pick and revert when starting.
 */
#include "Infrastructure/Git/Merge/PickWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/MergeMessages.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Presentation/Text/PickText.h"
#include "Domain/Presentation/Text/RevertText.h"
#include "Domain/Status/OperationTimeLimit.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/State/CommitObject.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositoryOperation;
using Domain::RepositorySnapshot;
namespace PickText = Domain::PickText;

namespace {

QString shortOf(const QString& id)
{
    // Seven characters are for messages only; git is given the full id.
    return Domain::GitObjectId::shortId(id, 7);
}

// The pick's own run: the commit or the continuation may wait for the user's editor, so git gets none.
PresetRunOptions withoutEditor()
{
    return PresetRunOptions { .extraEnvironment = WriteCommandRunner::noEditor(), .pathspecMagic = true };
}

GitWriteResult outcome(GitWriteOutcome kind, const QString& message, const QString& details)
{
    return GitWriteResult { .outcome = kind, .message = message, .details = details };
}

// Git's text alone does not prove a signing problem, as writing a commit object can fail for other
// reasons. It counts only when the snapshot says that commits are signed.
bool signingFailed(const RepositorySnapshot& after, const QString& details)
{
    return after.signing != Domain::CommitSigning::None && details.contains(u"failed to write commit object");
}

// Git's message for the commit that finishes the pick, read from MERGE_MSG and written back cleaned: line feeds
// only, without git's list of conflicted files and the scissors part, one line feed at the end.
QString cleanMessageFile(const QString& gitDirectory, const CancellationToken& token)
{
    token.throwIfCancellationRequested();
    const QString path = QDir(gitDirectory).filePath(QStringLiteral("MERGE_MSG"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Domain::IOException(QStringLiteral("The message Git prepared could not be read."));
    const QString message = Domain::MergeMessages::clean(QString::fromUtf8(file.readAll())) + QLatin1Char('\n');
    // Closed before the replacement below, because Windows does not let an open file be replaced.
    file.close();
    token.throwIfCancellationRequested();
    // QSaveFile writes to a temporary file and replaces MERGE_MSG only in commit(), so a failed
    // write leaves git's own message in place.
    QSaveFile cleaned(path);
    if (!cleaned.open(QIODevice::WriteOnly) || cleaned.write(message.toUtf8()) < 0 || !cleaned.commit())
        throw Domain::IOException(QStringLiteral("The message Git prepared could not be written."));
    return message;
}

} // namespace

const PickWriter::Kind& PickWriter::cherryPick()
{
    // Built once, on the first call, and valid until the program ends, so callers may keep the
    // reference. --allow-empty lets a commit that was empty from the start be picked; one whose
    // change is already here still makes git stop, which verify() handles.
    static const Kind kind {
        .command
        = { QStringLiteral("cherry-pick"), QStringLiteral("--allow-empty"), QStringLiteral("--no-rerere-autoupdate") },
        .operation = RepositoryOperation::CherryPick,
        .mergeCommit = Domain::CherryPickText::mergeCommit(),
        .alreadyHere = &Domain::CherryPickText::alreadyOnBranch,
        .empty = &Domain::CherryPickText::nothingToApply,
        .done = &Domain::CherryPickText::picked,
        .stopped = &Domain::CherryPickText::stopped,
    };
    return kind;
}

const PickWriter::Kind& PickWriter::revert()
{
    // alreadyHere is null because a commit on the branch is just what a revert undoes; start()
    // skips its ancestry question for that reason. --no-edit keeps git's prepared message.
    static const Kind kind {
        .command = { QStringLiteral("revert"), QStringLiteral("--no-edit"), QStringLiteral("--no-rerere-autoupdate") },
        .operation = RepositoryOperation::Revert,
        .mergeCommit = Domain::RevertText::mergeCommit(),
        .alreadyHere = nullptr,
        .empty = &Domain::RevertText::alreadyUndone,
        .done = &Domain::RevertText::reverted,
        .stopped = &Domain::RevertText::stopped,
    };
    return kind;
}

PickWriter::PickWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , snapshots_(std::move(snapshots))
{
}

StoppedWriteLock PickWriter::left(const RepositorySnapshot& state, const QStringList& extraNames)
{
    // Names what a pick can write besides the index and the working files: the storage of HEAD,
    // the two operation markers and the prepared message. Callers whose git command writes more
    // add it through extraNames.
    return StoppedWriteLock(StoppedWriteLock::headStorage(state,
        QStringList { QStringLiteral("CHERRY_PICK_HEAD"), QStringLiteral("REVERT_HEAD"), QStringLiteral("MERGE_MSG") }
            + extraNames));
}

QString PickWriter::command(RepositoryOperation operation)
{
    // Every operation other than CherryPick gives "revert", so callers must pass one of these two.
    return operation == RepositoryOperation::CherryPick ? QStringLiteral("cherry-pick") : QStringLiteral("revert");
}

GitWriteResult PickWriter::start(
    const Kind& kind, const QString& commit, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    // The suffix makes git check that the object exists and is a commit; a bare full id could pass
    // without the object being there.
    if (!runner_.refExists(root, commit + QStringLiteral("^{commit}"), token))
        return GitWriteResult::rejected(PickText::commitGone());
    // Git would pick a merge commit only against a chosen parent; the user chooses one of its commits instead.
    if (runner_.refExists(root, commit + QStringLiteral("^2"), token))
        return GitWriteResult::rejected(kind.mergeCommit);
    const QString picked = shortOf(commit);
    // No parent has two causes: a true root commit, which may go on, and the edge of a shallow
    // clone, which may not. The commit's own text tells them apart, since it still names a parent
    // the clone lacks.
    if (!runner_.refExists(root, commit + QStringLiteral("^"), token)) {
        // A parent the commit names but this shallow clone left out: git would take the whole tree as the change.
        const GitResult object = runner_.run(root, { QStringLiteral("cat-file"), QStringLiteral("commit"), commit },
            token, { .allowedExit = AllowedExit::any });
        if (object.exitCode == 0 && CommitObject::namesParent(object.standardOutput))
            return GitWriteResult::rejected(PickText::shallowBoundary(kind.operation, picked));
    }
    if (kind.alreadyHere) {
        const GitResult contained = runner_.run(root,
            { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), commit, QStringLiteral("HEAD") }, token,
            { .allowedExit = AllowedExit::any });
        // Only exit code 0 proves that the branch holds the commit. Any other answer goes on, and
        // the pick itself shows whether it works.
        if (contained.exitCode == 0)
            return GitWriteResult::rejected(kind.alreadyHere(picked, state.branch));
    }

    const QStringList arguments = kind.command + QStringList { commit };
    // Handed over by address below, so it has to stay alive until run() returns.
    const StoppedWriteLock lock = left(state);
    // The lambdas capture by reference and are used within this call. The check gets its own token
    // and time limit, so it does not depend on the token given to the git run.
    return VerifiedGitOperation::run({
        .run
        = [&](const CancellationToken& stepToken) { return runner_.run(root, arguments, stepToken, withoutEditor()); },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(kind, commit, state, run, failure, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                // Without a completed check nothing is known about the repository, so the result
                // claims neither success nor failure.
                return outcome(
                    GitWriteOutcome::Uncertain, PickText::notVerified(kind.operation), GitOutputText::details(run));
            },
        .timeLimit = Domain::OperationTimeLimit::of(state, gitLimit),
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

// The proof of success used by both start() and finish(): no operation is open, HEAD has moved,
// and the new commit sits directly on the old one.
bool PickWriter::newCommitOnOldHead(
    const RepositorySnapshot& state, const RepositorySnapshot& after, const CancellationToken& token) const
{
    if (after.operation != RepositoryOperation::None || !after.head || after.head == state.head)
        return false;
    // With old head A and new head B, B^ must be A. If B^ is C, something else was committed in
    // between and the answer is false, as it is when no parent can be resolved.
    const std::optional<QString> parent = runner_.resolve(state.root, *after.head + QStringLiteral("^"), token);
    return parent && parent == state.head;
}

// The order of the checks matters: known causes in git's output come first, then open conflicts,
// then success, then an empty pick, and only a repository with nothing changed may be called
// cancelled or rejected.
GitWriteResult PickWriter::verify(const Kind& kind, const QString& commit, const RepositorySnapshot& state,
    const std::optional<GitResult>& run, const std::exception_ptr& failure, const CancellationToken& token) const
{
    const RepositorySnapshot after = snapshots_->read(state.root, token);
    const QString details = GitOutputText::details(run);
    const QString picked = shortOf(commit);

    // This and the hook check come before the comparison of states. Both failures can leave the
    // change applied but uncommitted, which the later checks would report as Uncertain instead of
    // naming the cause and cleaning up.
    if (signingFailed(after, details))
        return notCommitted(kind, after, PickText::notSigned(kind.operation, after.signing),
            PickText::notSignedUnchanged(after.signing), details, token);
    if (details.contains(u"'prepare-commit-msg' hook failed"))
        return notCommitted(
            kind, after, PickText::hookRefused(kind.operation), PickText::hookRefusedUnchanged(), details, token);

    if (after.operation == kind.operation) {
        // An open operation without conflicts falls through, since it may be the empty pick
        // handled further down.
        if (const qsizetype conflicted = after.conflicts().size(); conflicted > 0)
            return outcome(
                GitWriteOutcome::NeedsResolution, kind.stopped(picked, static_cast<int>(conflicted)), details);
    }
    if (newCommitOnOldHead(state, after, token))
        return outcome(GitWriteOutcome::Succeeded, kind.done(picked, shortOf(*after.head)), details);

    // All three conditions are needed before aborting: with changed files or a moved HEAD, the
    // abort could discard work or undo a commit.
    if (after.operation == kind.operation && after.head == state.head && after.changedFiles() == 0) {
        // Git stopped at a change that is already here and kept the operation open: close it again.
        const GitResult aborted = runner_.run(state.root, { command(kind.operation), QStringLiteral("--abort") }, token,
            { .extraEnvironment = WriteCommandRunner::noEditor() });
        // The abort leaves nothing open, so the user is told that the change had no effect. If it
        // fails, its own output is shown below, because that explains the remaining state.
        if (aborted.exitCode == 0)
            return GitWriteResult::rejected(kind.empty(picked), details);
        return outcome(
            GitWriteOutcome::Uncertain, PickText::notVerified(kind.operation), GitOutputText::details(aborted));
    }
    // From here on HEAD is where it was, no operation is open and no file is changed. The results
    // below rely on this when they say that nothing happened.
    if (after.operation != RepositoryOperation::None || after.head != state.head || after.changedFiles() != 0)
        return outcome(GitWriteOutcome::Uncertain, PickText::notVerified(kind.operation), details);

    // A failure or a missing result means git was stopped before it could answer; since the
    // repository is unchanged, that counts as a cancelled pick.
    if (failure || !run)
        return outcome(GitWriteOutcome::Cancelled, PickText::interrupted(kind.operation), QString());
    // Git can also decline an empty commit without leaving an operation open, and then only its
    // text tells this from other failures.
    if (details.contains(u"nothing to commit"))
        return GitWriteResult::rejected(kind.empty(picked), details);
    return GitWriteResult::rejected(PickText::failed(kind.operation), details);
}

// Takes two messages because the same failure has two endings: inProgress while git keeps the
// operation open, and unchanged once the applied change has been taken back.
GitWriteResult PickWriter::notCommitted(const Kind& kind, const RepositorySnapshot& after, const QString& inProgress,
    const QString& unchanged, const QString& details, const CancellationToken& token) const
{
    // Git kept the operation open: the user finishes it once the hook or the key allows.
    if (after.operation == kind.operation)
        return outcome(GitWriteOutcome::NeedsResolution, inProgress, details);
    // Git applied the change but did not commit it: take it out of the index and the working tree again.
    const GitResult undone = runner_.run(after.root, { QStringLiteral("reset"), QStringLiteral("--merge") }, token);
    // Only a successful reset supports the claim that nothing changed; otherwise the reset's
    // output replaces that of the pick.
    if (undone.exitCode == 0)
        return GitWriteResult::rejected(unchanged, details);
    return outcome(GitWriteOutcome::Uncertain, PickText::notVerified(kind.operation), GitOutputText::details(undone));
}

GitWriteResult PickWriter::finish(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryOperation operation = state.operation;
    const QString picked = shortOf(state.pickHead.value_or(QString()));
    // MERGE_MSG lies in the git directory, so without its path the message cannot be prepared.
    if (!state.gitDirectory)
        return GitWriteResult::rejected(PickText::notFinished(operation));
    // The conflicts were resolved to what the branch already holds: git would refuse to commit nothing, and ends
    // the operation by skipping the commit instead.
    if (nothingStaged(state, token))
        return skip(state, token);
    // Cleaned only after the check for an empty commit, so skipping leaves git's message file
    // alone. The character chosen below must suit the cleaned text, which is what git will read.
    const QString message = cleanMessageFile(*state.gitDirectory, token);
    // A comment character that begins no line of the message, so that git keeps every line of it.
    const std::optional<QString> commentChar = Domain::MessageLines::commentChar(message);
    if (!commentChar)
        return GitWriteResult::rejected(PickText::notFinished(operation));

    // The -c setting holds for this one run and leaves the user's configuration as it is.
    const QStringList arguments { QStringLiteral("-c"), QStringLiteral("core.commentChar=") + *commentChar,
        command(operation), QStringLiteral("--continue") };
    const StoppedWriteLock lock = left(state);
    // Git's commit writes the index again (with a cache tree) before its hooks run: a stop there changed nothing
    // only when the index still holds the same entries.
    const QByteArray entriesBefore = stagedEntries(state.root, token);
    // The check tries four endings in order: a new commit, a stop that changed nothing, an
    // operation still open on the same HEAD, and everything else as Uncertain.
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(state.root, arguments, stepToken, withoutEditor());
            },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&,
                const CancellationToken& verificationToken) {
                const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                const QString details = GitOutputText::details(run);
                if (newCommitOnOldHead(state, after, verificationToken))
                    return outcome(GitWriteOutcome::Succeeded,
                        PickText::finished(operation, picked, shortOf(*after.head)), details);
                // A run that ended by itself never counts as stopped, even if nothing changed,
                // because git then gave a reason worth showing. The cheaper comparison of rows
                // comes before the second index listing.
                if (after.operation == operation && after.head == state.head && (!run || run->endedBySignal())
                    && Domain::SnapshotComparison::sameRows(state, after)
                    && stagedEntries(state.root, verificationToken) == entriesBefore) {
                    // Stopped (by the user, or killed) before git committed: the fresh read finds everything as
                    // it was, so the pick still runs and can be finished or aborted.
                    GitWriteResult stopped
                        = outcome(GitWriteOutcome::Cancelled, PickText::interrupted(operation), details);
                    stopped.provedUnchanged = true;
                    return stopped;
                }
                // A stopped run also arrives here when its rows or index entries differ. The
                // operation can still be finished, but the result does not claim that everything
                // is as it was.
                if (after.operation == operation && after.head == state.head)
                    return GitWriteResult::rejected(signingFailed(after, details)
                            ? PickText::notSigned(operation, after.signing)
                            : PickText::notFinished(operation),
                        details);
                // HEAD has moved in some other way, or the operation closed without the expected
                // commit.
                return outcome(GitWriteOutcome::Uncertain, PickText::notVerified(operation), details);
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                return outcome(
                    GitWriteOutcome::Uncertain, PickText::notVerified(operation), GitOutputText::details(run));
            },
        .timeLimit = Domain::OperationTimeLimit::of(state, gitLimit),
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

// Lists mode, object id, stage and path of every index entry. Comparing this text instead of the
// index file ignores rewritten caches and timestamps.
QByteArray PickWriter::stagedEntries(const QString& root, const CancellationToken& token) const
{
    const GitResult listed
        = runner_.run(root, { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z") }, token);
    return listed.exitCode == 0 ? listed.standardOutput : QByteArray();
}

bool PickWriter::nothingStaged(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const GitResult compared = runner_.run(state.root,
        { QStringLiteral("diff-index"), QStringLiteral("--cached"), QStringLiteral("--quiet"), QStringLiteral("HEAD"),
            QStringLiteral("--") },
        token, { .allowedExit = AllowedExit::any });
    // With --quiet git exits with 0 for no difference and 1 for a difference. An error also gives
    // false, so finish() then tries to continue and does not drop the commit.
    return compared.exitCode == 0;
}

GitWriteResult PickWriter::skip(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryOperation operation = state.operation;
    // Needed only for the text about an empty change; the git command itself is chosen by
    // command().
    const Kind& kind = operation == RepositoryOperation::CherryPick ? cherryPick() : revert();
    // Git puts the index and the working files back to HEAD as "reset --merge" does.
    return endWithoutCommit(state, QStringLiteral("--skip"),
        Ending { .ended = kind.empty(shortOf(state.pickHead.value_or(QString()))),
            .refused = PickText::notFinished(operation),
            .unproved = PickText::notVerified(operation) },
        token);
}

GitWriteResult PickWriter::abort(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryOperation operation = state.operation;
    // With refused left empty, an abort that leaves the operation open is reported through
    // unproved, whereas skip() can reject and say that it is not finished.
    return endWithoutCommit(state, QStringLiteral("--abort"),
        Ending { .ended = PickText::aborted(operation, state.branch),
            .refused = std::nullopt,
            .unproved = PickText::abortNotVerified(operation) },
        token);
}

// Runs "--skip" or "--abort" and accepts it only if the operation is gone while HEAD and the
// branch are those of the snapshot. The Ending supplies the texts, so both callers share one
// check.
GitWriteResult PickWriter::endWithoutCommit(
    const RepositorySnapshot& state, const QString& option, const Ending& ending, const CancellationToken& token) const
{
    const QStringList arguments { command(state.operation), option };
    // Both options reset the index and working files, and git's reset also writes ORIG_HEAD, which
    // the other runs do not list.
    const StoppedWriteLock lock = left(state, { QStringLiteral("ORIG_HEAD") });
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(
                    state.root, arguments, stepToken, { .extraEnvironment = WriteCommandRunner::noEditor() });
            },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&,
                const CancellationToken& verificationToken) {
                const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                const QString details = GitOutputText::details(run);
                // The branch is compared too, because two branches can point at the same commit
                // and an equal HEAD would not show a switch.
                if (after.operation == RepositoryOperation::None && after.head == state.head
                    && after.branch == state.branch)
                    return outcome(GitWriteOutcome::Succeeded, ending.ended, details);
                // The operation is still open on the same HEAD, so git did not carry out the
                // request and the user can try again.
                if (ending.refused && after.operation == state.operation && after.head == state.head)
                    return GitWriteResult::rejected(*ending.refused, details);
                return outcome(GitWriteOutcome::Uncertain, ending.unproved, details);
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                return outcome(GitWriteOutcome::Uncertain, ending.unproved, GitOutputText::details(run));
            },
        .timeLimit = abortLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

} // namespace Orvo::Infrastructure
