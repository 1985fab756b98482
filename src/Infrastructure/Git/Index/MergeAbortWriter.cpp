/*
 * Aborts a merge on the transaction's private index and judges the abort by the state of the
 * repository, not by git's exit code. The run, its check and the fallback are handed to
 * VerifiedGitOperation as callbacks that share the snapshot and the transaction. The private index
 * is published once HEAD, the index tree, the operation state and the live index have all been
 * found as expected; otherwise the transaction is kept for review.
 */
#include "Infrastructure/Git/Index/MergeAbortWriter.h"

#include "Domain/Presentation/Text/MergeToolText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace MergeToolText = Domain::MergeToolText;

MergeAbortWriter::MergeAbortWriter(WriteCommandRunner runner, HeadReader headReader)
    : runner_(std::move(runner))
    , headReader_(std::move(headReader))
{
}

GitWriteResult MergeAbortWriter::abort(
    const RepositorySnapshot& state, IndexTransaction& transaction, const CancellationToken& token) const
{
    // Declared before the run and handed over by address, so it has to live until run returns.
    const StoppedWriteLock stoppedWriteLock(StoppedWriteLock::headStorage(state, { QStringLiteral("ORIG_HEAD") }));
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(state.root, { QStringLiteral("merge"), QStringLiteral("--abort") }, stepToken,
                    { .indexFile = transaction.privateIndexPath() });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // The stop is read from the caller's token when the check starts, while the check
                // itself works on verificationToken. A stopped abort can thus still be proved and
                // is then worded as interrupted.
                return verify(state, transaction, result, failure, token.isCancellationRequested(), verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>&, const std::exception_ptr&) {
                return transaction.keepForReview(MergeToolText::abortNotVerified(), std::nullopt, {});
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &stoppedWriteLock,
    });
}

// Result is empty when git gave no answer, and failure then may hold the reason; neither decides
// the outcome, they shape the details and the message.
GitWriteResult MergeAbortWriter::verify(const RepositorySnapshot& state, IndexTransaction& transaction,
    const std::optional<GitResult>& result, const std::exception_ptr& failure, bool stopped,
    const CancellationToken& verificationToken) const
{
    if (!isRestored(state, transaction, verificationToken)) {
        QString details = GitOutputText::details(result);
        if (!details.isEmpty())
            details += QLatin1Char('\n');
        return transaction.keepForReview(MergeToolText::abortNotProved(), std::nullopt, details);
    }
    // Must follow the proof above, as this is the step that hands over the index git wrote.
    transaction.publish(verificationToken);
    // If git ended with exit code 128 but the repository reads back restored, the outcome is still
    // Succeeded, with the sentence for an interrupted abort.
    const bool interrupted = failure || stopped || !result || result->exitCode != 0;
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
        .message = interrupted ? MergeToolText::abortVerifiedAfterInterruption() : MergeToolText::aborted() };
}

// Each condition must hold, and the first that fails ends the check. Exceptions from the reads
// pass through to the caller.
bool MergeAbortWriter::isRestored(
    const RepositorySnapshot& state, const IndexTransaction& transaction, const CancellationToken& token) const
{
    // An abort moves neither the commit nor the branch, so a difference means that something else
    // did.
    if (headReader_.read(state.root, token) != HeadPair { .head = state.head, .branch = state.branch })
        return false;
    const GitResult tree = runner_.run(
        state.root, { QStringLiteral("write-tree") }, token, { .indexFile = transaction.privateIndexPath() });
    // write-tree fails while the index has unmerged entries, so exit code 0 shows that no conflict
    // is left, and an equal tree id shows that the index holds the head commit's content. The test
    // of state.head comes before it is dereferenced; without a head commit nothing can be proved.
    if (tree.exitCode != 0 || !state.head
        || GitBytes::text(tree.standardOutput) != headReader_.readCommit(state.root, *state.head, token).tree)
        return false;
    const QString gitDirectory = state.gitDirectory.value_or(QString());
    if (RepositoryOperationDetector::detect(gitDirectory, headReader_.readRootRefs(state, token))
        != Domain::RepositoryOperation::None)
        return false;
    // The live index must still match the snapshot's fingerprint; otherwise publishing would
    // replace a change made to it meanwhile. When the transaction holds a reading of it, that
    // reading is taken up again, else the index is read afresh.
    const std::optional<IndexFingerprint::Taken>& live = transaction.liveIndex();
    return (live ? IndexFingerprint::again(gitDirectory, *live, token) : IndexFingerprint::read(gitDirectory, token))
        == state.indexFingerprint;
}

} // namespace Orvo::Infrastructure
