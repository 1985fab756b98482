#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// What the sync panel and the automatic fetch ask of the open repository, for the snapshot the caller shows.
class ISyncWorkspace {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    virtual ~ISyncWorkspace() = default;

    // The snapshot's branch against the remote (see IGitSyncReader::readAsync); none when refused or stale.
    virtual QCoro::Task<std::optional<Domain::RepositorySyncState>> readSyncAsync(
        Snapshot snapshot, QString remoteName, std::optional<QString> upstream, Domain::CancellationToken token)
        = 0;
    // The state read for an earlier snapshot, counted again for this one's head (see IGitSyncReader::recountAsync);
    // none when refused or stale.
    virtual QCoro::Task<std::optional<Domain::RepositorySyncState>> recountSyncAsync(
        Snapshot snapshot, Domain::RepositorySyncState state, Domain::CancellationToken token)
        = 0;
    // Fetches for the synchronisation state as a read: refused (none) while a write runs or when the snapshot's
    // history is no longer the repository's. A write asked meanwhile starts after it.
    virtual QCoro::Task<std::optional<Domain::GitWriteResult>> fetchQuietlyAsync(Snapshot snapshot,
        Domain::RepositorySyncState sync, std::optional<QString> accountId, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
