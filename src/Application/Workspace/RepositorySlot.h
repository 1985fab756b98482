#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/OperationCoordinator.h"
#include "Application/Coordination/RepositoryLease.h"
#include "Application/Ports/Watching/IRepositoryChangeSource.h"
#include "Application/Workspace/SnapshotStore.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <mutex>

namespace Orvo::Application {

class WorkspaceState;

// One opening of a repository folder: its lease and generation, its read coordinator (lifetime and a throttle of
// two reads), its accepted snapshot, the marker of a write running in it and its change source. The workspace
// state guards everything but the lease and the coordinator with its lock.
class RepositorySlot {
public:
    explicit RepositorySlot(QString path);
    RepositorySlot(const RepositorySlot&) = delete;
    RepositorySlot& operator=(const RepositorySlot&) = delete;

    RepositoryLease& lease() { return lease_; }
    const RepositoryLease& lease() const { return lease_; }
    OperationCoordinator& coordinator() { return coordinator_; }
    Domain::CancellationToken lifetime() const { return coordinator_.lifetime(); }

    // After the slot stopped being current: moves the generation on (no refresh begun before is accepted), cancels
    // every read of the slot and stops its change source.
    QCoro::Task<> retireAsync();

private:
    friend class WorkspaceState;

    RepositoryLease lease_;
    OperationCoordinator coordinator_;
    SnapshotStore snapshots_;
    std::shared_ptr<AsyncCompletion> runningWrite_;
    // Set once, by the first accepted snapshot; its own lock because retirement runs outside the state's.
    mutable std::mutex sourceMutex_;
    std::shared_ptr<IRepositoryChangeSource> changeSource_;
};

} // namespace Orvo::Application
