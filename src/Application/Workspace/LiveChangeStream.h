#pragma once

#include "Application/Live/RepositoryUpdate.h"
#include "Application/Ports/Git/IRepositoryReader.h"
#include "Application/Workspace/WatcherAttachment.h"
#include "Application/Workspace/WorkspaceState.h"

#include <QCoroAsyncGenerator>

#include <memory>

namespace Orvo::Application {

// Turns the change signals of the open repository's watcher into fresh snapshots: the changed paths re-read, or
// everything, under the same guard as a refresh. A signal that cannot be served now is never lost: the source is
// asked for a full re-read and the stream tries again.
class LiveChangeStream {
public:
    LiveChangeStream(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
        std::shared_ptr<WatcherAttachment> attachment);

    // The updates of the slot current now, until it is retired, the token is cancelled or its change source ends.
    // Empty at once without a slot or a change source.
    QCoro::AsyncGenerator<RepositoryUpdate> watchAsync(Domain::CancellationToken token);
};

} // namespace Orvo::Application
