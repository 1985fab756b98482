#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class GitProcessRunner;
class ICredentialBrokerSource;
class IHostedRepositoryCreator;
class RepositorySnapshotReader;

// What the application lends the synchronisation; everything is optional.
struct GitSyncServices {
    // How long a transfer may stay silent; none means two minutes.
    std::optional<std::chrono::milliseconds> transferLimit {};
    // Lends the chosen hosting account's token to one git run.
    std::shared_ptr<ICredentialBrokerSource> brokers {};
    // Every hosting account the application knows; without it no account choice is read or saved.
    RemoteAccountStore::AccountDirectory accounts {};
    // Creates the hosted repository a publish asks for.
    std::shared_ptr<IHostedRepositoryCreator> hostedRepositories {};
    // This executable, which git starts as its askpass program.
    std::optional<QString> askPassPath {};
};

// The one entry to remote synchronisation: reads the synchronisation state of the current branch against one remote,
// and runs every synchronisation write (fetch, pull, push, force push, the account choice of a remote, publish, remote
// branch deletion, remote tags, LFS download, submodule update). Before anything reaches the remote it reads the
// repository again, checks that nothing moved since the user looked, and reads the remote's configuration and its
// chosen account again; then it hands the request to its operation, which proves its own outcome. Cancellations, the
// silence limit of a transfer and ordinary failures each end as one fixed sentence. Builds every object of the
// synchronisation once; holds no mutable state after construction, so one facade serves any repository.
class GitSyncFacade {
public:
    GitSyncFacade(std::shared_ptr<const GitProcessRunner> runner, std::shared_ptr<RepositorySnapshotReader> snapshots,
        GitSyncServices services = {});
    ~GitSyncFacade();
    GitSyncFacade(const GitSyncFacade&) = delete;
    GitSyncFacade& operator=(const GitSyncFacade&) = delete;

    // The state of the snapshot's current branch against the remote, from local data only.
    Domain::RepositorySyncState read(const Domain::RepositorySnapshot& snapshot, const QString& remoteName,
        const std::optional<QString>& upstream, const Domain::CancellationToken& token) const;

    // The state read for an earlier snapshot, counted again for this one's head (SyncStateReader::recount).
    Domain::RepositorySyncState recount(const Domain::RepositorySnapshot& snapshot, Domain::RepositorySyncState state,
        const Domain::CancellationToken& token) const;

    // Runs one synchronisation request and says how it ended. Account failures keep their sentence; a stop ends
    // Cancelled; ordinary failures end Rejected with one sentence; a fault of the program itself propagates. A
    // result whose details say the remote has no such repository is marked so.
    Domain::GitWriteResult execute(
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

private:
    class Operations;

    std::unique_ptr<const Operations> operations_;
};

} // namespace Orvo::Infrastructure
