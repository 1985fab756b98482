/*
 * Moves HEAD to a commit with git switch and judges the outcome from the repository rather than
 * from git's exit code. checkoutCommit pins the requested revision to one id, answers early when
 * there is nothing to do, and otherwise hands the command and verify to VerifiedGitOperation.
 * verify compares a new HEAD reading with the snapshot passed in, so that snapshot must describe
 * the repository before the switch. Working files are examined, and if needed put back, only when
 * HEAD still matches the snapshot.
 */
#include "Infrastructure/Git/Branches/DetachedCheckoutWriter.h"

#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Domain/Views/BranchText.h"
#include "Infrastructure/Git/Branches/BranchFailureText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

DetachedCheckoutWriter::DetachedCheckoutWriter(WriteCommandRunner runner, HeadReader heads)
    : runner_(std::move(runner))
    , heads_(std::move(heads))
{
}

GitWriteResult DetachedCheckoutWriter::checkoutCommit(const Domain::BranchOperation& branch,
    const Domain::RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString target = branch.name.trimmed();
    // The ^{commit} suffix peels an annotated tag to its commit. The switch and its verification
    // then share this one id, even if the name moves in between.
    const std::optional<QString> id = runner_.resolve(root, target + QStringLiteral("^{commit}"), token);
    if (!id)
        return GitWriteResult::rejected(
            QStringLiteral("This commit is no longer available. Refresh the history and choose it again."));
    // Being on a branch whose tip is this commit does not count: HEAD still has to be detached
    // from it.
    if (!state.branch && state.head == id)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Succeeded,
            .message = Domain::BranchText::alreadyOn(id->left(7)),
        };

    const QStringList arguments { QStringLiteral("switch"), QStringLiteral("--detach"), *id };
    // Passed below by address, so it has to stay a local that outlives the run call.
    const StoppedWriteLock lock(StoppedWriteLock::indexStorage(state) + StoppedWriteLock::headStorage(state, {}));
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(root, arguments, stepToken, { .pathspecMagic = true });
            },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(state, *id, run, failure, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = QStringLiteral(
                        "The checkout could not be verified. Review the current branch before continuing."),
                    .details = GitOutputText::details(run) };
            },
        .timeLimit = gitLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

GitWriteResult DetachedCheckoutWriter::verify(const Domain::RepositorySnapshot& state, const QString& id,
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const CancellationToken& token) const
{
    const HeadPair head = heads_.read(state.root, token);
    // Tested before result or failure is considered: a git run that reported an error after moving
    // HEAD still counts as a success.
    if (!head.branch && head.head == id)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Succeeded,
            .message = Domain::BranchOutcomeText::detached(id.left(7)),
        };
    const GitWriteResult unexpected {
        .outcome = GitWriteOutcome::Uncertain,
        .message = QStringLiteral("The checkout ended in an unexpected state. Review the current branch and working "
                                  "files before continuing."),
        .details = GitOutputText::details(result),
    };
    // With main at A before and B as the target, main at A goes on to the file check, while main
    // at C or detached at A is left untouched and reported as uncertain.
    if (head.head != state.head || head.branch != state.branch)
        return unexpected;
    // However git ended, a checkout that left HEAD where it was may have written some of the commit's files first:
    // those are put back, so that the checkout either happened whole or not at all.
    const QString interrupted = QStringLiteral("The checkout was interrupted before anything changed.");
    if (WorkingFiles::asFound(runner_, state, token))
        return BranchFailureText::unchanged(result, failure, interrupted);
    // HEAD is unchanged here but the files differ from the snapshot, so the reported outcome
    // depends on how putBack ended.
    return BranchFailureText::afterPutBack(
        WorkingFiles::putBack(runner_, state, id, BranchFailureText::cutShort(result, failure), token), result, failure,
        interrupted, unexpected);
}

} // namespace Orvo::Infrastructure
