#pragma once

#include "Application/Ports/Git/IIncrementalRepositoryReader.h"
#include "Application/Ports/Git/IRepositoryReader.h"
#include "Application/Ports/Watching/IRepositoryChangeSource.h"
#include "Application/Ports/Workspace/RepositoryUpdate.h"
#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WatcherAttachment.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Domain/Status/RepositoryChange.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>

#include <memory>
#include <optional>

namespace Orvo::Application {

// Turns the change signals of the open repository's watcher into fresh snapshots: the changed paths re-read, or
// everything, under the same guard as a refresh. A signal that cannot be served now is never lost: the source is
// asked for a full re-read and the stream tries again.
class LiveChangeStream {
public:
    LiveChangeStream(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
        std::shared_ptr<WatcherAttachment> attachment);

    // The updates of the slot current now, until it is retired, the token is cancelled or its change source ends.
    // Empty at once without a slot or a change source. A running sequence keeps what it reads with, so it may
    // outlive the stream; its consumer must let it end (cancel and await it) before dropping it.
    QCoro::AsyncGenerator<RepositoryUpdate> watchAsync(Domain::CancellationToken token);

private:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    struct Parts {
        std::shared_ptr<IRepositoryReader> reader;
        // The same reader when it can re-read single paths; none otherwise.
        std::shared_ptr<IIncrementalRepositoryReader> incremental;
        std::shared_ptr<WorkspaceState> state;
        std::shared_ptr<WatcherAttachment> attachment;
    };

    static QCoro::AsyncGenerator<RepositoryUpdate> watch(
        std::shared_ptr<const Parts> parts, Domain::CancellationToken token);
    // The next change, or none when the source was disposed or the token cancelled while waiting.
    static QCoro::Task<std::optional<Domain::RepositoryChange>> nextChangeAsync(
        std::shared_ptr<IRepositoryChangeSource> source, Domain::CancellationToken token);
    // The update one change gives, or none when it was refused or went stale (the source is then asked for a full
    // re-read). A failed read gives, two seconds later, an update without a snapshot.
    static QCoro::Task<std::optional<RepositoryUpdate>> readUpdateAsync(std::shared_ptr<const Parts> parts,
        std::shared_ptr<RepositorySlot> slot, std::shared_ptr<IRepositoryChangeSource> source,
        Domain::RepositoryChange change, Domain::CancellationToken token);
    // Only the changed paths when the reader can and the change names them; otherwise the whole repository.
    static QCoro::Task<Snapshot> readSnapshotAsync(const Parts& parts, const std::shared_ptr<RepositorySlot>& slot,
        const Domain::RepositoryChange& change, Domain::CancellationToken token);

    std::shared_ptr<const Parts> parts_;
};

} // namespace Orvo::Application
