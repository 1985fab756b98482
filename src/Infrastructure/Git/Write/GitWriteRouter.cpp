#include "Infrastructure/Git/Write/GitWriteRouter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Writes/GitWriteRequestValidator.h"
#include "Domain/Writes/WriteNeeds.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/ProcessGroups.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace WriteOutcomeText = Domain::WriteOutcomeText;

namespace {

WriteStateReader writeStateReader(const std::shared_ptr<const GitProcessRunner>& runner)
{
    const PresetGitRunner plain(runner, LocalGitPreset::plain());
    return WriteStateReader(
        HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), GitIdentityReader(plain), plain);
}

// Deletes the lock files a git stopped by the cancellation left, once the write is over.
class StoppedLockRelease {
public:
    StoppedLockRelease(const std::optional<StoppedWriteLock>& lock, const CancellationToken& token)
        : lock_(lock)
        , token_(token)
    {
    }
    StoppedLockRelease(const StoppedLockRelease&) = delete;
    StoppedLockRelease& operator=(const StoppedLockRelease&) = delete;
    ~StoppedLockRelease()
    {
        // A lock is released only once every process group the cancellation ended is gone: a git still dying
        // could otherwise take it again.
        if (lock_ && token_.isCancellationRequested()
            && ProcessGroups::noneLingering(VerifiedGitOperation::groupsGoneLimit))
            lock_->release();
    }

private:
    const std::optional<StoppedWriteLock>& lock_;
    const CancellationToken& token_;
};

} // namespace

GitWriteRouter::GitWriteRouter(std::shared_ptr<const GitProcessRunner> runner, SyncWriter syncWriter)
    : syncWriter_(std::move(syncWriter))
    , writeRunner_(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff()))
    , stateReader_(writeStateReader(runner))
    , check_(writeStateReader(runner))
    , commitWriter_(writeRunner_, HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), check_)
    , stagingWriter_(writeRunner_, IndexPublisher(check_))
    , patchWriter_(writeRunner_, IndexPublisher(check_))
    , conflictWriter_(MergeResolutionReader(PresetGitRunner(runner, LocalGitPreset::plain())),
          ConflictMarkerSizes(PresetGitRunner(runner, LocalGitPreset::plain())))
{
}

bool GitWriteRouter::holdsTheIndexLock(const GitWriteRequest& request)
{
    return request.is<Domain::StashRequest>() || request.is<Domain::DiscardRequest>()
        || request.is<Domain::RevertRequest>() || request.is<Domain::CherryPickRequest>()
        || request.is<Domain::PickContinueRequest>() || request.is<Domain::PickAbortRequest>()
        || request.is<Domain::RebaseRequest>() || request.is<Domain::RewriteRequest>()
        || request.is<Domain::RebaseContinueRequest>() || request.is<Domain::RebaseSkipRequest>()
        || request.is<Domain::RebaseAbortRequest>() || request.is<Domain::RestoreFileRequest>();
}

GitWriteResult GitWriteRouter::execute(const GitWriteRequest& request, const CancellationToken& token) const
{
    if (request.isRemoteSynchronization()) {
        if (!syncWriter_)
            return GitWriteResult::rejected(WriteOutcomeText::synchronizationUnavailable());
        return syncWriter_(request, token);
    }
    try {
        token.throwIfCancellationRequested();
        if (const std::optional<QString> invalid = Domain::GitWriteRequestValidator::validate(request))
            return GitWriteResult::rejected(*invalid);
        const RepositorySnapshot state = stateReader_.read(request, token);
        if (const std::optional<QString> refusal = Domain::WriteNeeds::refusal(request, state))
            return GitWriteResult::rejected(*refusal);
        std::optional<StoppedWriteLock> lock;
        if (holdsTheIndexLock(request) && state.gitDirectory)
            lock.emplace(QStringList { QDir(*state.gitDirectory).filePath(QStringLiteral("index")) });
        const StoppedLockRelease release(lock, token);
        return route(request, state, token);
    } catch (const Domain::OperationCanceledException&) {
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
            .message = WriteOutcomeText::operationCanceled() };
    } catch (const GitOutputLimitException&) {
        return GitWriteResult::rejected(WriteOutcomeText::tooMuchOutput());
    } catch (const std::exception& failure) {
        if (!GitFailures::isExpected(failure))
            throw;
        return GitWriteResult::rejected(WriteOutcomeText::couldNotComplete());
    }
}

GitWriteResult GitWriteRouter::route(
    const GitWriteRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    if (const auto* patch = request.as<Domain::PatchRequest>(); patch && patch->action == Domain::PatchAction::Discard)
        return patchWriter_.discard(*patch, state, token);
    if (request.is<Domain::CommitRequest>() || request.is<Domain::StageRequest>()
        || request.is<Domain::UnstageRequest>() || request.is<Domain::PatchRequest>())
        return writeIndex(request, state, token);
    // The other kinds have writers of their own that this router does not hold yet.
    return GitWriteResult::rejected(WriteOutcomeText::unknownOperation());
}

GitWriteResult GitWriteRouter::writeIndex(
    const GitWriteRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    if (!state.gitDirectory)
        return GitWriteResult::rejected(WriteOutcomeText::stateUnavailable());
    const std::unique_ptr<IndexTransaction> transaction = IndexTransaction::tryBegin(*state.gitDirectory);
    if (!transaction)
        return GitWriteResult::rejected(WriteOutcomeText::indexLocked());
    // The transaction's destructor disposes of it on every path out of here, a failure included.
    if (!check_.stillExpected(state, token))
        return GitWriteResult::rejected(WriteOutcomeText::changedDuringOperation());
    transaction->copy(token);
    return dispatchIndex(request, state, *transaction, token);
}

GitWriteResult GitWriteRouter::dispatchIndex(const GitWriteRequest& request, const RepositorySnapshot& state,
    IndexTransaction& transaction, const CancellationToken& token) const
{
    if (const auto* commit = request.as<Domain::CommitRequest>()) {
        if (commit->finishesMerge) {
            if (const std::optional<QString> blocked = conflictWriter_.stillBlocked(
                    state, WriteOutcomeText::mergeConflictsLeft(), QStringLiteral("Finish"), token))
                return GitWriteResult::rejected(*blocked);
        }
        return commitWriter_.commit(*commit, state, transaction, token);
    }
    if (const auto* stage = request.as<Domain::StageRequest>()) {
        // Marking a conflict resolved stages the working file as it is: one that still holds a marker block is
        // refused before git runs.
        if (stage->resolution) {
            if (const std::optional<QString> markers = conflictWriter_.refuseMarkers(stage->paths, state, token))
                return GitWriteResult::rejected(*markers);
        }
        return stagingWriter_.stage(stage->paths, true, state, transaction, token);
    }
    if (const auto* unstage = request.as<Domain::UnstageRequest>())
        return stagingWriter_.stage(unstage->paths, false, state, transaction, token);
    if (const auto* patch = request.as<Domain::PatchRequest>())
        return patchWriter_.apply(*patch, state, transaction, token);
    return GitWriteResult::rejected(WriteOutcomeText::unknownOperation());
}

} // namespace Orvo::Infrastructure
