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
};

} // namespace Orvo::Application
