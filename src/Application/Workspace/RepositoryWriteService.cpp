/*
 * Carries a write through admission, execution, verification and release, and turns failures on
 * the way into results instead of exceptions. The slot given at admission is held until
 * verification has finished, and endWrite then releases it on success and failure alike.
 * Unexpected failures go to the defect sink once, where they are caught.
 */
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

// An empty sink is replaced by one that does nothing, so report can call it without a test.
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
    // Refers into request, so it must not be used after request is moved below.
    const std::shared_ptr<const Domain::RepositorySnapshot>& expected = request.common().expected;
    const WorkspaceState::WriteAdmission admission = state_->tryBeginWrite(expected ? expected->root : QString());
    // Nothing was begun, so endWrite must not run here.
    if (!admission.admitted)
        co_return GitWriteResult::rejected(sessionChanged);
    // Nothing leaves the write and its verification, also not a failure that escaped them, so the end of the write
    // below runs on every path: the generation moves on, the write ends and live refresh reads everything again.
    GitWriteResult result;
    std::exception_ptr failure;
    try {
        result = co_await executeAndVerifyAsync(admission.slot, std::move(request), std::move(token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        report(std::move(failure));
        result = GitWriteResult::withoutFinalStatus(uncertain(unverified));
    }
    endWrite(admission.slot);
    co_return result;
}

void RepositoryWriteService::endWrite(const std::shared_ptr<RepositorySlot>& slot) noexcept
{
    // Advanced before the slot is released, so that no operation admitted afterwards starts on the
    // old generation.
    slot->lease().advance();
    std::shared_ptr<IRepositoryChangeSource> source;
    try {
        source = state_->endWrite(slot);
        if (source)
            source->signal(std::nullopt);
    } catch (...) {
        // Caught because an exception leaving a noexcept function would end the program.
        report(std::current_exception());
    }
}

void RepositoryWriteService::report(std::exception_ptr failure) const noexcept
{
    try {
        defects_(std::move(failure));
    } catch (...) {
        // A sink that fails has nowhere further to report to.
    }
}

QCoro::Task<GitWriteResult> RepositoryWriteService::executeAndVerifyAsync(
    std::shared_ptr<RepositorySlot> slot, GitWriteRequest request, CancellationToken token)
{
    // Request and token are passed as copies; both are needed again after verification.
    GitWriteResult result = co_await executeAsync(request, token);
    // Uncertain results are verified too. No token is passed, so a stop does not cut the check
    // short.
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
        // A cancellation is expected, so it is not reported as a defect. Git may already have
        // changed something, hence uncertain and not rejected.
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (cancelled)
        co_return uncertain(interrupted);
    report(failure);
    co_return uncertain(unverified);
}

} // namespace Orvo::Application
