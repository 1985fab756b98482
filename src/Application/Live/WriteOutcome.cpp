/*
 * Answers questions about a finished write by combining the kind of its request with its result.
 * An absent result counts as not succeeded, so apart from the synchronisation check every answer
 * is then negative or none.
 */
#include "Application/Live/WriteOutcome.h"

namespace Orvo::Application {

bool WriteOutcome::succeeded() const noexcept
{
    return result && result->outcome == Domain::GitWriteOutcome::Succeeded;
}

bool WriteOutcome::isSync() const noexcept
{
    return request.is<Domain::SyncRequest>();
}

std::optional<QString> WriteOutcome::committedMessage() const
{
    // The pointer is null for other requests, so it is tested before the amend flag is read.
    const Domain::CommitRequest* commit = request.as<Domain::CommitRequest>();
    if (!succeeded() || !result->commitId || !commit || commit->amend)
        return std::nullopt;
    return commit->message;
}

bool WriteOutcome::endsAmend() const noexcept
{
    const Domain::CommitRequest* commit = request.as<Domain::CommitRequest>();
    return succeeded() && commit && commit->amend;
}

bool WriteOutcome::clearsSelection() const noexcept
{
    // Success is required first, so a failed staging leaves the selection alone.
    return succeeded()
        && (request.is<Domain::StageRequest>() || request.is<Domain::UnstageRequest>()
            || request.is<Domain::DiscardRequest>() || request.is<Domain::ConflictSideRequest>()
            || request.is<Domain::MergeToolRequest>() || request.is<Domain::ReopenConflictRequest>());
}

} // namespace Orvo::Application
