/*
 * Settles whether a remote edit may go ahead, and hands back either the refusal or the
 * configuration to use. The steps build on each other: the fresh snapshot is compared with the
 * expected one, then serves to look up the remote, and the account is added last; the first test
 * that fails ends the call.
 */
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"

namespace Orvo::Infrastructure {

RemoteWriteCheck::RemoteWriteCheck(std::shared_ptr<RepositorySnapshotReader> snapshots,
    std::shared_ptr<const RemoteConfigurationReader> configurations, std::shared_ptr<const RemoteAccountStore> accounts)
    : snapshots_(std::move(snapshots))
    , configurations_(std::move(configurations))
    , accounts_(std::move(accounts))
{
}

RemoteWriteCheck::Preparation RemoteWriteCheck::prepare(const Domain::RepositorySnapshot& expected,
    const QString& remoteName, const QString& action, const QString& missingRemote,
    const Domain::CancellationToken& token) const
{
    const Domain::RepositorySnapshot fresh = snapshots_->read(expected.root, token);
    if (!Domain::SnapshotComparison::readyForSync(expected, fresh))
        return { .refusal = Domain::GitWriteResult::rejected(Domain::SyncOutcomeText::stateUnsupported(action)) };

    std::optional<RemoteConfiguration> configuration;
    try {
        configuration = configurations_->read(fresh, remoteName, token);
    } catch (const Domain::DecodingException&) {
        // Must stand before the ArgumentException handler, so that text that could not be decoded
        // is not told as a missing remote.
        throw;
    } catch (const Domain::ArgumentException&) {
        return { .refusal = Domain::GitWriteResult::rejected(missingRemote) };
    }
    if (!configuration->remote.limitation.isEmpty())
        return { .refusal = Domain::GitWriteResult::rejected(configuration->remote.limitation) };
    // Without an account store the configuration goes out as it was read.
    if (accounts_)
        configuration = configuration->withAccount(*accounts_, fresh.root, token);
    return { .configuration = std::move(configuration) };
}

} // namespace Orvo::Infrastructure
