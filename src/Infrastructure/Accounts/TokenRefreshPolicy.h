#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/TokenData.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/TokenVault.h"
#include "Infrastructure/Platform/Storage/FileLock.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// Who a provider says is behind an access token.
struct TokenIdentity {
    QString providerUserId;
    QString userName;

    bool operator==(const TokenIdentity& other) const = default;
};

// Hands out a usable token set: renews one that expires within a minute under the renewal lock that the other
// processes of the application respect, then has the provider confirm whose token it is before handing it out.
class TokenRefreshPolicy {
public:
    // What the policy calls on; the account service supplies them.
    struct Services {
        // The cross-process renewal lock (AccountSettingsFile::renewalLock); none runs without one.
        std::function<std::optional<FileLock::Held>(const Domain::CancellationToken&)> renewalLock;
        // The GitHub token client's renewal of a token set.
        std::function<Domain::TokenData(
            const Domain::AccountInfo&, const Domain::TokenData&, const Domain::CancellationToken&)>
            renew;
        // The account's provider: who is behind the access token, asked at the account's API base.
        std::function<TokenIdentity(const Domain::AccountInfo&, const QString&, const Domain::CancellationToken&)>
            identity;
        // Replaces the changed account (under the account service's lock).
        std::function<void(const Domain::AccountInfo&, const Domain::CancellationToken&)> update;
        // The current time; the system clock when not given.
        std::function<QDateTime()> now;
    };

    TokenRefreshPolicy(TokenVault& vault, Services services);

    // The token set to use for the account, given the one read from the vault. Fails with the AccountException
    // "The renewed token belongs to another identity. Sign in again." when the provider names someone else; the
    // token then stays stored awaiting that check. Failures of the lock, the renewal and the provider pass.
    Domain::TokenData apply(
        const Domain::AccountInfo& account, Domain::TokenData token, const Domain::CancellationToken& cancellation);

    // Whether the token set must be renewed now: it has an expiry no later than a minute from now.
    bool expiring(const Domain::TokenData& token) const;
    static bool expiring(const Domain::TokenData& token, const QDateTime& now);

private:
    QDateTime now() const;

    TokenVault& vault_;
    Services services_;
};

} // namespace Orvo::Infrastructure
