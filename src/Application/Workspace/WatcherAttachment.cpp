#include "Application/Workspace/WatcherAttachment.h"

#include "Application/Threading/ThreadPoolTask.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<std::shared_ptr<IRepositoryChangeSource>> startWatching(
    std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<const Domain::RepositorySnapshot> snapshot)
{
    return onThreadPool<std::shared_ptr<IRepositoryChangeSource>>(
        [watcher = std::move(watcher), snapshot = std::move(snapshot)] { return watcher->watch(snapshot); });
}

// The watch's walk of every folder runs on the thread pool, off the answer's path; its source is attached from there.
void watchBeside(std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<WorkspaceState> state,
    std::shared_ptr<RepositorySlot> slot, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
    std::chrono::system_clock::time_point readBegan)
{
    static_cast<void>(QtConcurrent::run([watcher = std::move(watcher), state = std::move(state), slot = std::move(slot),
                                            snapshot = std::move(snapshot), readBegan] {
        std::shared_ptr<IRepositoryChangeSource> source;
        try {
            if (!slot->lifetime().isCancellationRequested())
                source = watcher->watchSince(snapshot, readBegan);
        } catch (...) {
            // No source: live refresh has nothing to follow, as without a watcher.
        }
        state->attachWatched(slot, std::move(source));
    }));
}

} // namespace

WatcherAttachment::WatcherAttachment(std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<WorkspaceState> state)
    : watcher_(std::move(watcher))
    , state_(std::move(state))
{
}

QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> WatcherAttachment::acceptAsync(
    std::shared_ptr<RepositorySlot> slot, qint64 generation, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
    std::optional<std::chrono::system_clock::time_point> readBegan)
{
    if (watcher_ && readBegan) {
        std::shared_ptr<const Domain::RepositorySnapshot> accepted
            = state_->accept(slot, generation, snapshot, nullptr);
        if (accepted && state_->beginWatching(slot))
            watchBeside(watcher_, state_, slot, accepted, *readBegan);
        co_return accepted;
    }
    std::shared_ptr<IRepositoryChangeSource> source;
    if (watcher_ && !state_->hasChangeSource(slot) && !state_->watchStarting(slot))
        source = co_await startWatching(watcher_, snapshot);
    co_return state_->accept(slot, generation, std::move(snapshot), std::move(source));
}

} // namespace Orvo::Application
