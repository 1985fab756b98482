/*
 * Starts a change source on a pool thread when the slot has none, then hands it with the snapshot
 * to the workspace state, which decides under its lock what is kept.
 */
#include "Application/Workspace/WatcherAttachment.h"

#include "Application/Threading/ThreadPoolTask.h"

#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<std::shared_ptr<IRepositoryChangeSource>> startWatching(std::shared_ptr<IRepositoryWatcher> watcher,
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
    std::optional<std::chrono::system_clock::time_point> readBegan)
{
    return onThreadPool<std::shared_ptr<IRepositoryChangeSource>>(
        [watcher = std::move(watcher), snapshot = std::move(snapshot), readBegan] {
            return readBegan ? watcher->watchSince(snapshot, *readBegan) : watcher->watch(snapshot);
        });
}

} // namespace

WatcherAttachment::WatcherAttachment(std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<WorkspaceState> state)
    : watcher_(std::move(watcher))
    , state_(std::move(state))
{
}

QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> WatcherAttachment::acceptAsync(
    std::shared_ptr<RepositorySlot> slot, qint64 generation, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
    std::optional<std::chrono::system_clock::time_point> readBegan, std::optional<std::uint64_t> heardBefore)
{
    std::shared_ptr<IRepositoryChangeSource> source;
    // This check only saves work: two overlapping calls can both find no source and both start
    // one, and accept then keeps the first and disposes the other. The snapshot pointer is copied
    // here because it is still needed below.
    if (watcher_ && !state_->hasChangeSource(slot))
        source = co_await startWatching(watcher_, snapshot, readBegan);
    co_return state_->accept(slot, generation, std::move(snapshot), std::move(source), heardBefore);
}

} // namespace Orvo::Application
