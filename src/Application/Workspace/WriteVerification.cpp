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
        // The writer's own fresh read of the whole repository, made after its last change. When the watcher heard
        // nothing from the moment it began, it shows every change heard so far: live refresh need not read again.
        std::optional<std::uint64_t> heardBefore;
        const std::shared_ptr<IRepositoryChangeSource> source
            = result.snapshotBegan ? state_->changeSource(slot) : nullptr;
        if (source) {
            QCoro::Task<std::optional<std::uint64_t>> settling = source->settleUnheardSinceAsync(*result.snapshotBegan);
            heardBefore = co_await std::move(settling);
        }
        state_->setIfCurrent(slot, result.snapshot, heardBefore);
        co_return result;
    }
    const Domain::CancellationSource limit;
    limit.cancelAfter(limit_);
    bool verified = false;
    try {
        // Every change the watcher heard of up to here happened before the read begins, so the read shows it: live
        // refresh need not read again for those.
        std::optional<std::uint64_t> heardBefore;
        if (const std::shared_ptr<IRepositoryChangeSource> source = state_->changeSource(slot)) {
            QCoro::Task<std::optional<std::uint64_t>> settling = source->settleAsync();
            heardBefore = co_await std::move(settling);
        }
        QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> read
            = reader_->readAfterWriteAsync(slot->lease().path(), limit.token());
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot = co_await std::move(read);
        state_->setIfCurrent(slot, snapshot, heardBefore);
        result.snapshot = std::move(snapshot);
        verified = true;
    } catch (...) {
    }
    if (!verified)
        co_return Domain::GitWriteResult::withoutFinalStatus(result);
    co_return result;
}

} // namespace Orvo::Application
