#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RemoteAccountStore;
class RemoteConfigurationReader;
class RepositorySnapshotReader;

// The checks every remote branch or tag edit makes before it contacts the remote: the repository is still as the
// user saw it, the remote still exists and can be synchronised. Keeps nothing between calls.
class RemoteWriteCheck {
public:
    // Exactly one of the two is given.
    struct Preparation {
        std::optional<Domain::GitWriteResult> refusal;
        std::optional<RemoteConfiguration> configuration;
    };

    // accounts may be absent (no account service).
    RemoteWriteCheck(std::shared_ptr<RepositorySnapshotReader> snapshots,
        std::shared_ptr<const RemoteConfigurationReader> configurations,
        std::shared_ptr<const RemoteAccountStore> accounts);

    // action: the words that end "Refresh and review before …"; missingRemote: the refusal when the remote is gone.
    Preparation prepare(const Domain::RepositorySnapshot& expected, const QString& remoteName, const QString& action,
        const QString& missingRemote, const Domain::CancellationToken& token) const;

private:
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
    std::shared_ptr<const RemoteConfigurationReader> configurations_;
    std::shared_ptr<const RemoteAccountStore> accounts_;
};

} // namespace Orvo::Infrastructure
