#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountSettings.h"
#include "Domain/Accounts/DeviceLoginProgress.h"
#include "Domain/Accounts/TokenData.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/AccountRegistry.h"
#include "Infrastructure/Accounts/AccountSettingsFile.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Accounts/IHostedRepositoryCreator.h"
#include "Infrastructure/Accounts/Providers/ProviderClient.h"
#include "Infrastructure/Accounts/TokenRefreshPolicy.h"
#include "Infrastructure/Accounts/TokenVault.h"
#include "Infrastructure/Platform/Secrets/ISecretStore.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// The one way the rest of the system reaches hosting accounts: sign-in, verification and removal for the settings
// pages, hosted repositories and owners for the catalog and publishing, repository creation, and the lending of a
// token to one git run. Every account operation of the process runs one at a time under the service's lock; each
// starts by reloading the saved accounts, so changes made by another process are seen by the next operation. The
// two sign-ins take the lock twice and wait for the user and the provider outside it. Calls block their worker
// thread. Failures are AccountExceptions (those raised here with empty details) or cancellations.
class AccountService final : public ICredentialBrokerSource, public IHostedRepositoryCreator {
public:
    static constexpr int maximumAccounts = 100;

    // The accounts file path is none without a settings folder: accounts then live for this process only.
    AccountService(std::optional<QString> accountsPath, ISecretStore& platformStore, ProviderClient& providers);
    AccountService(const AccountService&) = delete;
    AccountService& operator=(const AccountService&) = delete;
    ~AccountService() override;

    // Every account in registry order and the platform store's status.
    Domain::AccountSettings read(const Domain::CancellationToken& cancellation);
    Domain::AccountInfo signInGitHub(bool rememberUntilClose, const GitHubDeviceLoginClient::ProgressSink& progress,
        const Domain::CancellationToken& cancellation);
    // The token bytes are the caller's; the service zeroes its own copies.
    Domain::AccountInfo signInGitLab(const QString& instance, QByteArrayView accessToken, bool rememberUntilClose,
        const Domain::CancellationToken& cancellation);
    Domain::AccountInfo verify(const QString& accountId, const Domain::CancellationToken& cancellation);
    void remove(const QString& accountId, const Domain::CancellationToken& cancellation);

    QList<Domain::AccountInfo> accounts(const Domain::CancellationToken& cancellation);
    Domain::RemoteRepositoryList listRemote(const QString& accountId, const Domain::CancellationToken& cancellation);
    QList<Domain::PublishOwner> owners(const QString& accountId, const Domain::CancellationToken& cancellation);

    std::shared_ptr<CredentialBroker> createBroker(
        const QString& accountId, const QUrl& destination, const Domain::CancellationToken& token) override;
    Domain::RemoteRepository createRepository(const QString& accountId, const std::optional<QString>& ownerId,
        const QString& repositoryName, bool isPrivate, const Domain::CancellationToken& token) override;

    // Zeroes and drops every token of a temporary account; they are gone afterwards. Disposes the provider client
    // too: a provider request still running, or a GitHub sign-in waiting for the user, ends as a cancellation, and
    // later requests are refused the same way. A second call does nothing.
    void dispose() noexcept;

    // The broker's scope for a destination: its scheme, host and port with its path without trailing "/", or the
    // account's base path followed by "/" when that leaves nothing; query and fragment dropped.
    static QUrl brokerScope(const QUrl& destination, const Domain::AccountInfo& account);

private:
    // One holder at a time, waiting cancellably; not re-entrant.
    class Lock {
    public:
        void acquire(const Domain::CancellationToken& cancellation);
        void release() noexcept;

    private:
        std::mutex mutex_;
        std::condition_variable changed_;
        bool held_ = false;
    };

    template <typename Action> auto locked(const Action& action, const Domain::CancellationToken& cancellation);
    template <typename Action>
    auto withCredential(const QString& accountId, const Action& action, const Domain::CancellationToken& cancellation);

    Domain::TokenData credential(const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation);
    void load(const Domain::CancellationToken& cancellation);
    Domain::AccountInfo add(Domain::AccountProvider provider, const QUrl& apiBase, const QUrl& transportOrigin,
        const Domain::TokenData& token, bool rememberUntilClose, const Domain::CancellationToken& cancellation);
    void update(const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation);
    static void requireStorage(Domain::SecretStoreStatus status, bool rememberUntilClose);
    const IRepositoryProvider& providerOf(const Domain::AccountInfo& account) const;

    Lock lock_;
    AccountRegistry registry_;
    ProviderClient& providers_;
    ISecretStore& platform_;
    AccountSettingsFile file_;
    TokenVault vault_;
    TokenRefreshPolicy refresh_;
};

} // namespace Orvo::Infrastructure
