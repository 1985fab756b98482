#pragma once

#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WorkspaceState.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace Orvo::Application {

// Attaches the repository watcher to a slot the first time a snapshot of it is accepted.
class WatcherAttachment {
public:
    // Without a watcher no slot ever gets a change source.
    WatcherAttachment(std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<WorkspaceState> state);

    // Starts watching on the thread pool when the slot has no change source yet, then accepts the snapshot (a
    // source that comes too late is disposed there). Gives the accepted snapshot or none. readBegan: when the
    // snapshot's read began; the source then hands out what changed from that time on, in place of a first full
    // re-read (IRepositoryWatcher::watchSince). heardBefore: the slot's source's count of changes heard, every one of
    // them before the read began (WorkspaceState::accept).
    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> acceptAsync(std::shared_ptr<RepositorySlot> slot,
        qint64 generation, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::optional<std::chrono::system_clock::time_point> readBegan = std::nullopt,
        std::optional<std::uint64_t> heardBefore = std::nullopt);

private:
    std::shared_ptr<IRepositoryWatcher> watcher_;
    std::shared_ptr<WorkspaceState> state_;
};

} // namespace Orvo::Application
