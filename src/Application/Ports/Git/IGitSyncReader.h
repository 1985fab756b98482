#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace Orvo::Application {

// What the sync panel shows for the current branch against one remote, read from local git data only.
class IGitSyncReader {
public:
    virtual ~IGitSyncReader() = default;

    // The state of the snapshot's current branch against the remote; upstream is the remote branch the user chose
    // (a full ref name), none for the branch's configured upstream. Git failures and malformed output fail the
    // task, as does the caller's cancellation.
    virtual QCoro::Task<Domain::RepositorySyncState> readAsync(Domain::RepositorySnapshot snapshot, QString remoteName,
        std::optional<QString> upstream, Domain::CancellationToken token)
        = 0;

    // The state read for an earlier snapshot of the same branch, counted again for this snapshot's head: only ahead,
    // behind and whether the branch was rewritten after the push are read; the listing, the remote's configuration
    // and the account choice are the state's. For a snapshot whose remote-tracking refs, remotes and upstream
    // settings are those the state was read for. Fails as readAsync.
    virtual QCoro::Task<Domain::RepositorySyncState> recountAsync(
        Domain::RepositorySnapshot snapshot, Domain::RepositorySyncState state, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
