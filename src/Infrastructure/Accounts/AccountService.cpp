/*
 * Runs the account operations through locked(), which takes the lock, reloads the saved accounts
 * into the registry and then calls the operation's lambda. withCredential() builds on it for
 * provider calls and hands the lambda the account with a current access token. The sign-ins obtain
 * the token and the user's identity outside the lock and enter it again in add(), which writes the
 * token, the file and the registry in that order. The refresh policy calls back into update() and
 * the provider client while the lock is already held, so nothing on those paths may go through
 * locked().
 */
#include "Infrastructure/Accounts/AccountService.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/AccountIdentity.h"
#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QDateTime>

namespace Orvo::Infrastructure {

namespace {

Domain::AccountException accountFailure(QString message)
{
    return Domain::AccountException(std::move(message), QString());
}

Domain::PreciseDateTime utcNow()
{
    return Domain::PreciseDateTime(QDateTime::currentDateTimeUtc());
}

} // namespace

void AccountService::Lock::acquire(const Domain::CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    // Registered before mutex_ is taken, because the callback takes it too. Locking it there keeps
    // a cancellation from falling between the wait's check and its sleep, where the wake-up would
    // be lost. As guard is declared after wake, it unlocks before the registration ends.
    const Domain::CancellationRegistration wake = cancellation.onCancelled([this] {
        const std::lock_guard guard(mutex_);
        changed_.notify_all();
    });
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [&] { return !held_ || cancellation.isCancellationRequested(); });
    // Cancellation wins even when the lock has just become free: held_ is then left as it is and
    // the next waiter can have it.
    if (held_ || cancellation.isCancellationRequested()) {
        guard.unlock();
        cancellation.throwIfCancellationRequested();
    }
    held_ = true;
}

void AccountService::Lock::release() noexcept
{
    {
        const std::lock_guard guard(mutex_);
        held_ = false;
    }
    // Wakes every waiter, not one: a single woken waiter might leave because it was cancelled, and
    // the others would sleep on beside a free lock.
    changed_.notify_all();
}

// Members are set up in the order the header declares them, so vault_ must stay declared before
// refresh_, which receives it here. The lambdas capture this, so the object has to stay in place
// for as long as refresh_ can call them.
AccountService::AccountService(
    std::optional<QString> accountsPath, ISecretStore& platformStore, ProviderClient& providers)
    : providers_(providers)
    , platform_(platformStore)
    , file_(std::move(accountsPath))
    , vault_(platformStore)
    , refresh_(vault_,
          TokenRefreshPolicy::Services {
              .renewalLock = [this](const Domain::CancellationToken& c) { return file_.renewalLock(c); },
              .renew = [this](const Domain::AccountInfo&, const Domain::TokenData& token,
                           const Domain::CancellationToken& c) { return providers_.tokens().refresh(token, c); },
              .identity =
                  [this](const Domain::AccountInfo& account, const QString& accessToken,
                      const Domain::CancellationToken& c) {
                      const ProviderUser user = providerOf(account).identity(account.apiBaseUri, accessToken, c);
                      return TokenIdentity { .providerUserId = user.id, .userName = user.userName };
                  },
              .update
              = [this](const Domain::AccountInfo& account, const Domain::CancellationToken& c) { update(account, c); },
              .now = {},
          })
{
}

AccountService::~AccountService()
{
    dispose();
}

// Does not take lock_, as an operation may be holding it during the very provider request that
// this call is meant to end.
void AccountService::dispose() noexcept
{
    vault_.dispose();
    providers_.dispose();
}

template <typename Action>
auto AccountService::locked(const Action& action, const Domain::CancellationToken& cancellation)
{
    lock_.acquire(cancellation);
    // Declared after acquire and before load: a cancelled wait releases nothing that another
    // caller holds, while a failing load or action still gives the lock back.
    struct Release {
        Lock& lock;
        ~Release() { lock.release(); }
    } release { lock_ };
    load(cancellation);
    // The result is built before the lock is released, and the auto return type makes it a value,
    // so callers get a copy and no reference into the registry.
    return action();
}

// The lock stays held for the whole action, so other account operations wait while a provider
// request runs. The action sees the token by reference and must not keep that reference, because
// the token is reset as soon as the action returns or throws.
template <typename Action>
auto AccountService::withCredential(
    const QString& accountId, const Action& action, const Domain::CancellationToken& cancellation)
{
    return locked(
        [&] {
            const Domain::AccountInfo account = registry_.find(accountId);
            Domain::TokenData token = credential(account, cancellation);
            struct Forget {
                Domain::TokenData& token;
                ~Forget() { token = {}; }
            } forget { token };
            return action(account, token.accessToken);
        },
        cancellation);
}

void AccountService::load(const Domain::CancellationToken& cancellation)
{
    // None means there is no accounts path, and the registry stays as it is. An empty list is a
    // real answer and is passed on.
    if (const std::optional<AccountSettingsFile::Accounts> saved = file_.load(cancellation))
        registry_.replaceSaved(*saved);
}

// A renewal in here can call update(), which changes the registry and the file. Callers that need
// the account's current fields afterwards must look it up again, as verify and createBroker do.
Domain::TokenData AccountService::credential(
    const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation)
{
    return refresh_.apply(account, vault_.read(account, cancellation), cancellation);
}

const IRepositoryProvider& AccountService::providerOf(const Domain::AccountInfo& account) const
{
    if (account.provider == Domain::AccountProvider::GitLab)
        return providers_.gitLab();
    return providers_.gitHub();
}

// Only accounts that are to be saved need the platform store. The sign-ins ask this first, so that
// a user does not complete a login whose token could not be stored.
void AccountService::requireStorage(Domain::SecretStoreStatus status, bool rememberUntilClose)
{
    if (!rememberUntilClose && status != Domain::SecretStoreStatus::Available)
        throw accountFailure(Domain::AccountFailureText::storageRequired());
}

Domain::AccountSettings AccountService::read(const Domain::CancellationToken& cancellation)
{
    return locked(
        [&] {
            return Domain::AccountSettings {
                .accounts = registry_.accounts(),
                .vaultStatus = platform_.status(cancellation),
            };
        },
        cancellation);
}

Domain::AccountInfo AccountService::signInGitHub(bool rememberUntilClose,
    const GitHubDeviceLoginClient::ProgressSink& progress, const Domain::CancellationToken& cancellation)
{
    // read() has released the lock again by the time the user is asked to approve the login.
    requireStorage(read(cancellation).vaultStatus, rememberUntilClose);
    // The user may take minutes: disposing the service ends the sign-in, the
    // waits between polls included.
    const Domain::CancellationSource running
        = Domain::CancellationSource::linkedTo(cancellation, providers_.http().disposal());
    Domain::TokenData token = providers_.deviceLogin().deviceLogin(progress, running.token());
    const GitHubSignIn& gitHub = providers_.tokens().signIn();
    // The linked token goes along, so disposing the service also ends the identity request and the
    // wait for the lock in add().
    return add(
        Domain::AccountProvider::GitHub, gitHub.apiBase, gitHub.webOrigin, token, rememberUntilClose, running.token());
}

Domain::AccountInfo AccountService::signInGitLab(const QString& instance, QByteArrayView accessToken,
    bool rememberUntilClose, const Domain::CancellationToken& cancellation)
{
    const QUrl apiBase = GitLabProvider::apiBase(instance);
    requireStorage(read(cancellation).vaultStatus, rememberUntilClose);
    const Domain::TokenData token { .accessToken = QString::fromUtf8(accessToken) };
    Domain::TokenValidation::validate(token.accessToken);
    // Climbs two levels from the API base: "/git/api/v4/" gives "/git/". The trailing slash
    // counts, since "/git/api/v4" would give "/".
    const QUrl transportOrigin = apiBase.resolved(QUrl(QStringLiteral("../../")));
    return add(Domain::AccountProvider::GitLab, apiBase, transportOrigin, token, rememberUntilClose, cancellation);
}

// Asks the provider who owns the token before taking the lock. The id is derived from the
// provider, the API base and the provider's user id, so signing in again as the same user finds
// the existing account and replaces it.
Domain::AccountInfo AccountService::add(Domain::AccountProvider provider, const QUrl& apiBase,
    const QUrl& transportOrigin, const Domain::TokenData& token, bool rememberUntilClose,
    const Domain::CancellationToken& cancellation)
{
    const IRepositoryProvider& hosting = provider == Domain::AccountProvider::GitLab
        ? static_cast<const IRepositoryProvider&>(providers_.gitLab())
        : static_cast<const IRepositoryProvider&>(providers_.gitHub());
    const ProviderUser user = hosting.identity(apiBase, token.accessToken, cancellation);
    const Domain::AccountInfo account {
        .id = Domain::AccountIdentity::stableId(provider, apiBase, user.id),
        .provider = provider,
        .providerUserId = user.id,
        .userName = user.userName,
        .apiBaseUri = apiBase,
        .transportOrigin = transportOrigin,
        .isPersistent = !rememberUntilClose,
        .verifiedAt = utcNow(),
        .expiresAt = token.expiresAt,
    };
    return locked(
        [&] {
            const std::optional<Domain::AccountInfo> existing = registry_.existing(account.id);
            // Only a new id counts against the limit: with 100 accounts, reconnecting one of them
            // passes and a new one is refused.
            if (!existing && registry_.accounts().size() >= maximumAccounts)
                throw accountFailure(Domain::AccountFailureText::tooMany(maximumAccounts));
            const bool existingSaved = existing && existing->isPersistent;
            // A saved account cannot be turned into a temporary one by signing in again.
            if (rememberUntilClose && existingSaved)
                throw accountFailure(Domain::AccountFailureText::savedAccountReconnect());
            // The token goes first, so the file does not name an account whose token was never
            // stored. If this throws, file and registry are unchanged.
            vault_.write(account, token, cancellation);
            if (account.isPersistent) {
                try {
                    // Gets a default token instead of the caller's, so that a cancellation cannot
                    // stop the work between the stored token and the saved entry.
                    file_.update(
                        [&](AccountSettingsFile::Accounts accounts) {
                            // Replacing by removal and append moves a reconnected account to the
                            // end: A, B, C becomes B, C, A. update() keeps the position.
                            accounts.removeIf([&](const Domain::AccountInfo& entry) { return entry.id == account.id; });
                            accounts.append(account);
                            return accounts;
                        },
                        {});
                } catch (...) {
                    // Without a saved entry the token just stored would belong to no account in
                    // the file, so it is taken out again. With one, the entry is still in the file
                    // and needs a token, so the new one stays.
                    if (!existingSaved) {
                        try {
                            platform_.remove(account.id, {});
                        } catch (...) {
                            // The file's failure is the one the user hears of.
                        }
                    }
                    // Rethrows the file's exception; one caught in the inner block has already
                    // ended there.
                    throw;
                }
                // A temporary account has become a saved one. Its old token goes only after the
                // file was written, so a failed save leaves it in place. The old entry is passed
                // because both share one id and only isPersistent tells them apart.
                if (existing && !existing->isPersistent)
                    vault_.remove(*existing, {});
            }
            registry_.replace(account);
            return account;
        },
        cancellation);
}

// Expects the lock to be held, as it is for verify and for a renewal. The file is changed before
// the registry, so a failed save leaves the registry with the old values. An account that is not
// in the file is not added to it.
void AccountService::update(const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation)
{
    if (account.isPersistent) {
        file_.update(
            [&](AccountSettingsFile::Accounts accounts) {
                for (Domain::AccountInfo& entry : accounts) {
                    if (entry.id == account.id)
                        entry = account;
                }
                return accounts;
            },
            cancellation);
    }
    registry_.update(account);
}

Domain::AccountInfo AccountService::verify(const QString& accountId, const Domain::CancellationToken& cancellation)
{
    return locked(
        [&] {
            const Domain::AccountInfo account = registry_.find(accountId);
            Domain::TokenData token = credential(account, cancellation);
            const ProviderUser user = providerOf(account).identity(account.apiBaseUri, token.accessToken, cancellation);
            token = {};
            // The token now belongs to another user than the one recorded at sign-in, so nothing
            // about the account is updated.
            if (user.id != account.providerUserId)
                throw accountFailure(Domain::AccountFailureText::identityDiffers());
            // Looked up again because credential() may have renewed the token and updated the
            // entry; writing back the earlier copy would undo that.
            Domain::AccountInfo current = registry_.find(accountId);
            current.userName = user.userName;
            current.verifiedAt = utcNow();
            update(current, cancellation);
            return current;
        },
        cancellation);
}

// Works in the order token, file, registry. If the token cannot be removed, the account stays
// listed and the removal can be tried again.
void AccountService::remove(const QString& accountId, const Domain::CancellationToken& cancellation)
{
    locked(
        [&] {
            const Domain::AccountInfo account = registry_.find(accountId);
            try {
                vault_.remove(account, cancellation);
            } catch (const SecretStoreException&) {
                throw accountFailure(Domain::AccountFailureText::removalBlocked());
            }
            if (account.isPersistent) {
                // The token is gone by now, so the caller's cancellation no longer applies;
                // stopping here would leave an entry without a token.
                file_.update(
                    [&](AccountSettingsFile::Accounts accounts) {
                        accounts.removeIf([&](const Domain::AccountInfo& entry) { return entry.id == account.id; });
                        return accounts;
                    },
                    {});
            }
            registry_.remove(account.id);
        },
        cancellation);
}

QList<Domain::AccountInfo> AccountService::accounts(const Domain::CancellationToken& cancellation)
{
    return locked([&] { return registry_.accounts(); }, cancellation);
}

Domain::RemoteRepositoryList AccountService::listRemote(
    const QString& accountId, const Domain::CancellationToken& cancellation)
{
    return withCredential(
        accountId,
        [&](const Domain::AccountInfo& account, const QString& accessToken) {
            return providerOf(account).repositories(account.apiBaseUri, accessToken, cancellation);
        },
        cancellation);
}

QList<Domain::PublishOwner> AccountService::owners(
    const QString& accountId, const Domain::CancellationToken& cancellation)
{
    return withCredential(
        accountId,
        [&](const Domain::AccountInfo& account, const QString& accessToken) {
            return providerOf(account).owners(account.apiBaseUri, accessToken, cancellation);
        },
        cancellation);
}

Domain::RemoteRepository AccountService::createRepository(const QString& accountId,
    const std::optional<QString>& ownerId, const QString& repositoryName, bool isPrivate,
    const Domain::CancellationToken& token)
{
    return withCredential(
        accountId,
        [&](const Domain::AccountInfo& account, const QString& accessToken) {
            return providerOf(account).createRepository(
                account.apiBaseUri, accessToken, ownerId, repositoryName, isPrivate, token);
        },
        token);
}

// For example, "/team/app.git/" becomes "/team/app.git", while "/" is stripped to nothing and
// takes the account's base path.
QUrl AccountService::brokerScope(const QUrl& destination, const Domain::AccountInfo& account)
{
    QString path = destination.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty())
        path = Domain::AccountEndpoints::basePath(account) + QLatin1Char('/');
    // Built from an empty URL, so a user name or password in the destination is not carried over
    // either. Path and host are read fully encoded and set in strict mode, which keeps an escape
    // such as %20 as it was. A missing port is -1, which setPort takes as none.
    QUrl scope;
    scope.setScheme(destination.scheme());
    scope.setHost(destination.host(QUrl::FullyEncoded), QUrl::StrictMode);
    scope.setPort(destination.port());
    scope.setPath(path, QUrl::StrictMode);
    return scope;
}

std::shared_ptr<CredentialBroker> AccountService::createBroker(
    const QString& accountId, const QUrl& destination, const Domain::CancellationToken& token)
{
    return locked(
        [&] {
            const Domain::AccountInfo account = registry_.find(accountId);
            const QUrl scope = brokerScope(destination, account);
            // Checked before credential(), so a destination outside the account fails without its
            // token being read or renewed.
            if (!Domain::AccountEndpoints::matches(scope, account))
                throw accountFailure(Domain::AccountFailureText::destinationMismatch());
            Domain::TokenData credentials = credential(account, token);
            QByteArray secret = credentials.accessToken.toUtf8();
            credentials = {};
            // Taken from the registry again, as a renewal may have updated the user name.
            const QString userName = registry_.find(accountId).userName;
            try {
                // The lock ends once the broker is returned and is not held while the broker is in
                // use. The local secret is zeroed whether or not the broker could be built.
                auto broker = std::make_shared<CredentialBroker>(scope, userName, secret, token);
                SecretBytes::zero(secret);
                return broker;
            } catch (...) {
                SecretBytes::zero(secret);
                throw;
            }
        },
        token);
}

} // namespace Orvo::Infrastructure
