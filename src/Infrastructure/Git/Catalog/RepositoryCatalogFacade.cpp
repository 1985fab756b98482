/*
 * Creates repositories with git init and passes loading, updating, probing, cloning and account
 * queries on to the objects it holds. The constructor builds the probe and the clone operation on
 * the same runner, and the clone operation shares that probe and the account service. Results go
 * straight back to the caller and none is kept here.
 */
#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;

// The initialisers run in the order the header declares the members, so probe_ and clone_ must
// stay declared after the members they read. They use runner_ and accounts_ because the parameters
// of those names have been moved from by then and are null.
RepositoryCatalogFacade::RepositoryCatalogFacade(std::shared_ptr<const GitProcessRunner> runner,
    std::shared_ptr<RepositoryCatalogStorage> catalog, std::shared_ptr<AccountService> accounts,
    std::optional<QString> askPassPath, std::optional<std::chrono::milliseconds> cloneTimeLimit)
    : runner_(std::move(runner))
    , catalog_(std::move(catalog))
    , accounts_(std::move(accounts))
    , probe_(std::make_shared<const GitRepositoryProbe>(runner_))
    , clone_(runner_, probe_, accounts_, std::move(askPassPath),
          cloneTimeLimit.value_or(GitCloneOperation::defaultTimeLimit))
{
}

RepositoryCatalogStorage::Entries RepositoryCatalogFacade::load(const CancellationToken& token)
{
    return catalog_->load(token);
}

RepositoryCatalogStorage::Entries RepositoryCatalogFacade::update(
    const RepositoryCatalogStorage::Change& change, const CancellationToken& token)
{
    return catalog_->update(change, token);
}

Domain::RepositoryProbe RepositoryCatalogFacade::probe(const QString& folder, const CancellationToken& token) const
{
    return probe_->probe(folder, token);
}

void RepositoryCatalogFacade::initialize(const QString& folder, const CancellationToken& token) const
{
    // Checked before mkpath, so that a call already cancelled leaves no new folder behind.
    token.throwIfCancellationRequested();
    if (!QDir().mkpath(folder))
        throw Domain::IOException(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    const GitResult result = runner_->run(folder, { QStringLiteral("init") }, token, { .literalPathspecs = true });
    // The folder made above stays in place when git fails; the exception carries git's own error
    // text.
    if (result.exitCode != 0)
        throw GitCommandException(result.exitCode, QStringLiteral("init"), GitBytes::text(result.standardError));
}

Domain::CloneResult RepositoryCatalogFacade::clone(
    const Domain::CloneRequest& request, const CancellationToken& token) const
{
    return clone_.clone(request, token);
}

QList<Domain::AccountInfo> RepositoryCatalogFacade::accounts(const CancellationToken& token) const
{
    return accounts_ ? accounts_->accounts(token) : QList<Domain::AccountInfo>();
}

Domain::RemoteRepositoryList RepositoryCatalogFacade::listRemote(
    const QString& accountId, const CancellationToken& token) const
{
    // Without an account service the accountId is not looked at, so an unknown id gives an empty
    // list rather than an error.
    return accounts_ ? accounts_->listRemote(accountId, token) : Domain::RemoteRepositoryList {};
}

QList<Domain::PublishOwner> RepositoryCatalogFacade::owners(
    const QString& accountId, const CancellationToken& token) const
{
    return accounts_ ? accounts_->owners(accountId, token) : QList<Domain::PublishOwner>();
}

} // namespace Orvo::Infrastructure
