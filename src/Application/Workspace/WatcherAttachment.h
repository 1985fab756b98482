#pragma once

#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WorkspaceState.h"

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Application {

// Attaches the repository watcher to a slot the first time a snapshot of it is accepted.
class WatcherAttachment {
public:
    // Without a watcher no slot ever gets a change source.
    WatcherAttachment(std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<WorkspaceState> state);

    // Without readBegan: starts watching on the thread pool when the slot has no change source yet (nor one
    // starting), then accepts the snapshot (a source that comes too late is disposed there). With readBegan, the
    // time the snapshot's read began: accepts the snapshot at once and, when the slot has no change source yet,
    // starts watching beside it on the thread pool; that source hands out what changed from readBegan on, and
    // becomes the slot's when it has started. Gives the accepted snapshot or none.
    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> acceptAsync(std::shared_ptr<RepositorySlot> slot,
        qint64 generation, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::optional<std::chrono::system_clock::time_point> readBegan = std::nullopt);

private:
    std::shared_ptr<IRepositoryWatcher> watcher_;
    std::shared_ptr<WorkspaceState> state_;
};

} // namespace Orvo::Application
