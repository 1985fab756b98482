#include "Application/Workspace/RepositoryWriteService.h"

#include "Domain/Errors/OrvoException.h"

#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;

namespace {

GitWriteResult uncertain(const QString& message)
{
    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = message };
}

} // namespace

RepositoryWriteService::RepositoryWriteService(std::shared_ptr<IGitWriter> writer,
    std::shared_ptr<WorkspaceState> state, std::shared_ptr<WriteVerification> verification, DefectSink defects)
    : writer_(std::move(writer))
    , state_(std::move(state))
    , verification_(std::move(verification))
    , defects_(defects ? std::move(defects) : DefectSink([](std::exception_ptr) {}))
{
}

QCoro::Task<GitWriteResult> RepositoryWriteService::writeAsync(GitWriteRequest request, CancellationToken token)
{
    const std::shared_ptr<const Domain::RepositorySnapshot>& expected = request.common().expected;
    const WorkspaceState::WriteAdmission admission = state_->tryBeginWrite(expected ? expected->root : QString());
    if (!admission.admitted)
        co_return GitWriteResult::rejected(sessionChanged);
    GitWriteResult result = co_await executeAndVerifyAsync(admission.slot, std::move(request), std::move(token));
    admission.slot->lease().advance();
    if (const std::shared_ptr<IRepositoryChangeSource> source = state_->endWrite(admission.slot))
        source->signal(std::nullopt);
    co_return result;
}

QCoro::Task<GitWriteResult> RepositoryWriteService::executeAndVerifyAsync(
    std::shared_ptr<RepositorySlot> slot, GitWriteRequest request, CancellationToken token)
{
    GitWriteResult result = co_await executeAsync(request, token);
    result = co_await verification_->verifyAsync(std::move(slot), std::move(result));
    if (token.isCancellationRequested() && request.common().expected)
        result = GitWriteResult::afterStop(result, *request.common().expected);
    co_return result;
}

QCoro::Task<GitWriteResult> RepositoryWriteService::executeAsync(GitWriteRequest request, CancellationToken token)
{
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        co_return co_await writer_->executeAsync(std::move(request), std::move(token));
    } catch (const Domain::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (cancelled)
        co_return uncertain(interrupted);
    defects_(failure);
    co_return uncertain(unverified);
}

} // namespace Orvo::Application
