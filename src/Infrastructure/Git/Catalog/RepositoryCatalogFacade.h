#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Catalog/RepositoryProbe.h"
#include "Domain/Publish/PublishOwner.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Catalog/GitCloneOperation.h"
#include "Infrastructure/Git/Catalog/GitRepositoryProbe.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class AccountService;

// The one object through which the application reaches everything below the repository list: the list itself,
// the probe, new repositories (init) and clones, and the hosting accounts' repositories and owners. It makes new
// repositories itself and forwards the rest; without an account service the remote directory answers empty lists.
// Holds no state of its own; blocking calls.
class RepositoryCatalogFacade {
public:
    RepositoryCatalogFacade(std::shared_ptr<const GitProcessRunner> runner,
        std::shared_ptr<RepositoryCatalogStorage> catalog, std::shared_ptr<AccountService> accounts,
        std::optional<QString> askPassPath, std::optional<std::chrono::milliseconds> cloneTimeLimit = std::nullopt);

    RepositoryCatalogStorage::Entries load(const Domain::CancellationToken& token);
    RepositoryCatalogStorage::Entries update(
        const RepositoryCatalogStorage::Change& change, const Domain::CancellationToken& token);

    Domain::RepositoryProbe probe(const QString& folder, const Domain::CancellationToken& token) const;

    // Creates the folder with its missing ancestors and runs "git init" in it. Throws IOException when the folder
    // cannot be made and GitCommandException when git fails.
    void initialize(const QString& folder, const Domain::CancellationToken& token) const;
    Domain::CloneResult clone(const Domain::CloneRequest& request, const Domain::CancellationToken& token) const;

    QList<Domain::AccountInfo> accounts(const Domain::CancellationToken& token) const;
    Domain::RemoteRepositoryList listRemote(const QString& accountId, const Domain::CancellationToken& token) const;
    QList<Domain::PublishOwner> owners(const QString& accountId, const Domain::CancellationToken& token) const;

private:
    std::shared_ptr<const GitProcessRunner> runner_;
    std::shared_ptr<RepositoryCatalogStorage> catalog_;
    std::shared_ptr<AccountService> accounts_;
    std::shared_ptr<const GitRepositoryProbe> probe_;
    GitCloneOperation clone_;
};

} // namespace Orvo::Infrastructure
