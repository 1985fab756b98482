/*
 * Turns a request to switch to, create or rename a branch into one git command run inside a
 * verified operation. Names and references are checked first, and a failed check is rejected
 * before that command starts. Once git has ended, HEAD and the refs are read again, and what they
 * show decides the outcome rather than git's exit code. A state that is neither the wanted one nor
 * the old one is reported as uncertain. A rename also remembers the old tip and the HEADs on the
 * branch beforehand, because its verification needs both.
 */
#include "Infrastructure/Git/Branches/BranchWriter.h"

#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Infrastructure/Git/Branches/BranchFailureText.h"
#include "Infrastructure/Git/Branches/BranchSection.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::BranchAction;
using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace BranchOutcomeText = Domain::BranchOutcomeText;

namespace {

QString invalidName()
{
    return QStringLiteral(
        "Enter a valid branch name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'.");
}

QString branchGone()
{
    return QStringLiteral("This branch no longer exists. Refresh the branch list.");
}

QString interrupted()
{
    return QStringLiteral("The branch operation was interrupted before anything changed.");
}

QString notVerified()
{
    return QStringLiteral("The branch operation could not be verified. Review the current branch before continuing.");
}

// The result is optional because git may have ended without one; the failure then reaches the
// callbacks as an exception pointer.
GitWriteResult uncertain(const QString& message, const std::optional<GitResult>& result)
{
    return GitWriteResult {
        .outcome = GitWriteOutcome::Uncertain,
        .message = message,
        .details = GitOutputText::details(result),
    };
}

GitWriteResult unexpectedState(const std::optional<GitResult>& result)
{
    return uncertain(QStringLiteral("The branch operation ended in an unexpected state. Review the current branch and "
                                    "working files before continuing."),
        result);
}

// In a linked worktree the refs and the configuration lie in the common directory, not in the
// worktree's own git directory. The latter is used only when no common directory is known.
QString commonOf(const RepositorySnapshot& state)
{
    return state.commonDirectory.value_or(state.gitDirectory.value_or(QString()));
}

} // namespace

BranchWriter::BranchWriter(WriteCommandRunner runner, HeadReader heads, GitRefNameValidator names,
    BranchDeleteWriter deleteWriter, DetachedCheckoutWriter checkoutWriter)
    : runner_(std::move(runner))
    , heads_(std::move(heads))
    , names_(std::move(names))
    , deleteWriter_(std::move(deleteWriter))
    , checkoutWriter_(std::move(checkoutWriter))
{
}

GitWriteResult BranchWriter::branch(
    const Domain::BranchRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // A checkout carries a commit in request.branch, so it has to leave before the branch name
    // check below.
    if (request.action == BranchAction::Checkout)
        return checkoutWriter_.checkoutCommit(request.branch, state, token);
    const BranchChange change = BranchChange::from(request);
    const QString& root = state.root;
    if (!names_.isValidBranchName(root, change.name, token))
        return GitWriteResult::rejected(invalidName());
    // A deletion needs a valid name but no start point or upstream, so it leaves before those are
    // looked up.
    if (change.action == BranchAction::Delete)
        return deleteWriter_.deleteBranch(request.branch, state, change.name, token);
    if (std::optional<GitWriteResult> refused = validateReferences(change, root, token))
        return *refused;
    // Whether the local branch already exists can settle the request, in which case git is not run
    // at all.
    if (std::optional<GitWriteResult> decided
        = change.checkExisting(runner_.refExists(root, change.localRef(), token), state.branch))
        return *decided;

    // The setting overrides the user's own configuration, so that a switch does not update the
    // working trees of submodules.
    const QStringList arguments
        = QStringList { QStringLiteral("-c"), QStringLiteral("submodule.recurse=false") } + change.arguments();
    // These are the places the command may lock: the index, HEAD and the ref of the branch. The
    // object is handed on by address and must outlive the run below.
    const StoppedWriteLock lock(StoppedWriteLock::indexStorage(state) + StoppedWriteLock::headStorage(state, {})
        + StoppedWriteLock::refStorage(commonOf(state), { change.localRef() }));
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(root, arguments, stepToken, { .pathspecMagic = true });
            },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(change, state, run, failure, verificationToken);
            },
        .fallback
        = [&](const std::optional<GitResult>& run, const std::exception_ptr&) { return uncertain(notVerified(), run); },
        .timeLimit = switchLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

std::optional<GitWriteResult> BranchWriter::validateReferences(
    const BranchChange& change, const QString& root, const CancellationToken& token) const
{
    // The "^{commit}" suffix asks for something that leads to a commit, so a tag of a tree is
    // refused just like a name that is gone.
    if (change.start && !runner_.refExists(root, *change.start + QStringLiteral("^{commit}"), token))
        return GitWriteResult::rejected(
            QStringLiteral("The start point is no longer available. Refresh and choose the branch or commit again."));
    if (change.track && !runner_.refExists(root, *change.track + QStringLiteral("^{commit}"), token))
        return GitWriteResult::rejected(
            QStringLiteral("The remote branch is no longer available. Fetch and refresh the branch list."));
    return std::nullopt;
}

GitWriteResult BranchWriter::verify(const BranchChange& change, const RepositorySnapshot& state,
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const CancellationToken& token) const
{
    // The order of the tests matters: first whether the change is complete, then whether HEAD and
    // the refs are as before, and only then, for a switch, whether the working files are too.
    const HeadPair head = heads_.read(state.root, token);
    const bool exists = runner_.refExists(state.root, change.localRef(), token);
    if (std::optional<GitWriteResult> done = change.completedResult(state, head, exists))
        return *done;
    if (!change.isUnchanged(state, head, exists))
        return unexpectedState(result);
    // However git ended (an error, a signal, the cancellation or the time limit), a switch that left HEAD where it
    // was may have written some of the branch's files first: those are put back, so that the switch either happened
    // whole or not at all, and nothing is said to be unchanged before a read of the working files proves it.
    if (!change.isSwitching() || WorkingFiles::asFound(runner_, state, token))
        return BranchFailureText::unchanged(result, failure, interrupted());
    // This picks the commit whose files the stopped switch may have been writing. An existing
    // local branch is that commit itself; when the branch was still to be created, its upstream is
    // used, then its start point, then HEAD.
    const QString from
        = exists ? change.localRef() : change.track.value_or(change.start.value_or(QStringLiteral("HEAD")));
    const std::optional<QString> target = runner_.resolve(state.root, from + QStringLiteral("^{commit}"), token);
    // Without a commit to compare with, nothing can be put back, so the files changed since the
    // start are only listed as left.
    const WorkingFiles::PutBack putBack = target
        ? WorkingFiles::putBack(runner_, state, *target, BranchFailureText::cutShort(result, failure), token)
        : WorkingFiles::PutBack { .left = WorkingFiles::changedSince(runner_, state, token) };
    return BranchFailureText::afterPutBack(putBack, result, failure, interrupted(), unexpectedState(result));
}

QString BranchWriter::head(const QString& gitDirectory, const CancellationToken& token) const
{
    // On a detached HEAD the command prints nothing, and with "--quiet" it gives no error message
    // either. The empty text then equals no ref in the comparisons of headsOn and moveHeads.
    const GitResult result = runner_.run(
        gitDirectory, { QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"), QStringLiteral("HEAD") }, token);
    return GitBytes::text(result.standardOutput);
}

QStringList BranchWriter::headsOn(
    const RepositorySnapshot& state, const QString& ref, const CancellationToken& token) const
{
    const QString common = commonOf(state);
    // The HEAD of the main working tree lies in the common directory itself, the HEAD of a linked
    // one in its folder under "worktrees".
    QStringList candidates { common };
    const QDir worktrees(QDir(common).filePath(QStringLiteral("worktrees")));
    if (worktrees.exists()) {
        for (const QString& entry : worktrees.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            candidates.append(worktrees.filePath(entry));
    }
    QStringList on;
    for (const QString& gitDirectory : candidates) {
        if (head(gitDirectory, token) == ref)
            on.append(gitDirectory);
    }
    return on;
}

bool BranchWriter::moveHeads(const QStringList& gitDirectories, const QString& oldRef, const QString& newRef,
    const CancellationToken& token) const
{
    for (const QString& gitDirectory : gitDirectories) {
        // HEAD is read again because git may have moved it during the rename, or its worktree may
        // have switched to something else meanwhile. Only a HEAD that still names the old ref is
        // written.
        if (head(gitDirectory, token) != oldRef)
            continue;
        const GitResult moved
            = runner_.run(gitDirectory, { QStringLiteral("symbolic-ref"), QStringLiteral("HEAD"), newRef }, token);
        // The first failure ends the loop, so later directories in the list may still name the old
        // ref. The caller then reports an unexpected state.
        if (moved.exitCode != 0)
            return false;
    }
    return true;
}

GitWriteResult BranchWriter::rename(
    const Domain::BranchRenameRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString oldRef = QStringLiteral("refs/heads/") + request.name;
    const QString newRef = QStringLiteral("refs/heads/") + request.newName;
    if (!names_.isValidBranchName(root, request.newName, token))
        return GitWriteResult::rejected(invalidName());
    // The tip has to be read before git runs: if the rename stops halfway, it is all that
    // verifyRename has to recreate the branch from.
    const std::optional<QString> tip = runner_.resolve(root, oldRef, token);
    if (!tip)
        return GitWriteResult::rejected(branchGone());
    if (runner_.refExists(root, newRef, token))
        return GitWriteResult::rejected(BranchOutcomeText::nameTaken(request.newName));

    // The HEADs are collected while they still name the old ref. The same list serves the lock
    // paths below and the HEAD moves after the rename.
    const QStringList gitDirectories = headsOn(state, oldRef, token);
    const QString common = commonOf(state);
    // Git takes the lock of the new name as well as of the old one.
    QStringList watched = StoppedWriteLock::refStorage(common, { oldRef, newRef, QStringLiteral("packed-refs") });
    for (const QString& gitDirectory : gitDirectories)
        watched += StoppedWriteLock::refStorage(gitDirectory, { QStringLiteral("HEAD") });
    // A rename also rewrites the branch's configuration section, so the lock of the configuration
    // file is watched too.
    watched.append(QDir(common).filePath(QStringLiteral("config")));
    const StoppedWriteLock lock(watched);
    // The "--" ends the options, so neither name can be read as one. The "-m" form refuses to
    // overwrite an existing branch, which covers a name taken after the check above.
    const QStringList arguments { QStringLiteral("branch"), QStringLiteral("-m"), QStringLiteral("--"), request.name,
        request.newName };
    return VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(root, arguments, stepToken); },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verifyRename(request, state, *tip, gitDirectories, run, failure, verificationToken);
            },
        .fallback
        = [&](const std::optional<GitResult>& run, const std::exception_ptr&) { return uncertain(notVerified(), run); },
        .timeLimit = renameLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

GitWriteResult BranchWriter::verifyRename(const Domain::BranchRenameRequest& request, const RepositorySnapshot& state,
    const QString& tip, const QStringList& gitDirectories, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString oldRef = QStringLiteral("refs/heads/") + request.name;
    const QString newRef = QStringLiteral("refs/heads/") + request.newName;
    const bool oldLeft = runner_.refExists(root, oldRef, token);
    // Git deletes the old name before it writes the new one: a new name beside the old one is another program's
    // branch, made after the check before git ran, and git refused to rename over it.
    const bool renamed = !oldLeft && runner_.refExists(root, newRef, token);
    if (renamed) {
        // The HEADs go first, since a HEAD left on the old ref would name a branch that is gone.
        // If one cannot be moved, the configuration section is not touched. In both failures the
        // ref already has its new name, so the outcome is uncertain rather than unchanged.
        if (moveHeads(gitDirectories, oldRef, newRef, token)
            && BranchSection::follow(runner_, root, request.name, request.newName, token))
            return GitWriteResult {
                .outcome = GitWriteOutcome::Succeeded,
                .message = BranchOutcomeText::renamed(request.name, request.newName),
                .details = GitOutputText::details(result),
            };
        return unexpectedState(result);
    }
    if (oldLeft)
        return BranchFailureText::unchanged(result, failure, interrupted());
    // Git renames a loose ref by deleting the old name before it writes the new one: stopped in between, the
    // branch has no name at all. It gets its old name back at the tip it had, so that no commit is left behind.
    runner_.run(root, { QStringLiteral("update-ref"), oldRef, tip, QString() }, token);
    return unexpectedState(result);
}

} // namespace Orvo::Infrastructure
