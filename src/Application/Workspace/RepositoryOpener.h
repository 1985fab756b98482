#pragma once

#include "Application/Ports/Git/IRepositoryReader.h"
#include "Application/Workspace/WatcherAttachment.h"
#include "Application/Workspace/WorkspaceState.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace Orvo::Application {

// Opens, re-reads and closes the repository through the workspace state's guards. A result that went stale while
// it was read (a newer refresh, a write, the slot retired) is none, not an error.
class RepositoryOpener {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    RepositoryOpener(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
        std::shared_ptr<WatcherAttachment> attachment);

    // A new slot for the folder (refused while a write runs or after disposal), the previous one retired, then read.
    QCoro::Task<Snapshot> openAsync(QString folder, Domain::CancellationToken token);
    // The current slot read again; none without one.
    QCoro::Task<Snapshot> refreshAsync(Domain::CancellationToken token);
    // Detaches and retires the current slot (refused while a write runs).
    QCoro::Task<> closeAsync();
    // Reads the slot's folder under a new generation and accepts the snapshot.
    QCoro::Task<Snapshot> readAsync(std::shared_ptr<RepositorySlot> slot, Domain::CancellationToken token);

private:
    std::shared_ptr<IRepositoryReader> reader_;
    std::shared_ptr<WorkspaceState> state_;
    std::shared_ptr<WatcherAttachment> attachment_;
};

} // namespace Orvo::Application
