#include "Application/Workspace/WriteVerification.h"

#include <utility>

namespace Orvo::Application {

WriteVerification::WriteVerification(
    std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state, std::chrono::milliseconds limit)
    : reader_(std::move(reader))
    , state_(std::move(state))
    , limit_(limit)
{
}

QCoro::Task<Domain::GitWriteResult> WriteVerification::verifyAsync(
    std::shared_ptr<RepositorySlot> slot, Domain::GitWriteResult result)
{
    if (result.snapshot) {
        // The writer's own fresh read of the whole repository, made after its last change.
        state_->setIfCurrent(slot, result.snapshot);
        co_return result;
    }
    const Domain::CancellationSource limit;
    limit.cancelAfter(limit_);
    bool verified = false;
    try {
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot
            = co_await reader_->readAsync(slot->lease().path(), limit.token());
        state_->setIfCurrent(slot, snapshot);
        result.snapshot = std::move(snapshot);
        verified = true;
    } catch (...) {
    }
    if (!verified)
        co_return Domain::GitWriteResult::withoutFinalStatus(result);
    co_return result;
}

} // namespace Orvo::Application
