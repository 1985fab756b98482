/*
 * Turns git's finished private index into the live one: two checks run while a background sync
 * proceeds, then the transaction's publish waits for that sync and renames.
 */
#include "Infrastructure/Git/WriteGate/IndexPublisher.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"

namespace Orvo::Infrastructure {

using Domain::GitWriteResult;

IndexPublisher::IndexPublisher(ExpectedStateCheck check)
    : check_(std::move(check))
{
}

GitWriteResult IndexPublisher::publish(const Domain::RepositorySnapshot& expected, IndexTransaction& transaction,
    const QString& message, const Domain::CancellationToken& token) const
{
    // What git wrote goes to the disk while the checks run.
    transaction.startWriting();
    // False without a live index, so a repository's first index goes on to the next check.
    if (transaction.unchanged(token))
        return GitWriteResult::rejected(Domain::WriteOutcomeText::indexNotVerified());
    if (!check_.stillExpected(expected, token, transaction.liveIndex()))
        return GitWriteResult::rejected(Domain::WriteOutcomeText::changedDuringOperation());
    // Throws on failure or cancellation, so Succeeded is built only once the new index is live.
    transaction.publish(token);
    return GitWriteResult { .outcome = Domain::GitWriteOutcome::Succeeded, .message = message };
}

} // namespace Orvo::Infrastructure
