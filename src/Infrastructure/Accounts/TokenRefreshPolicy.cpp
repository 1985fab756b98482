/*
 * Turns a stored token set into one that can be used, in two independent stages: renewal, then an
 * identity check. The flag requiresIdentityVerification, saved in the vault, links them, so a
 * check that did not finish is taken up by a later call. Without an expiry the first stage is
 * skipped, and without the flag the second is.
 */
#include "Infrastructure/Accounts/TokenRefreshPolicy.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Errors/RepositoryException.h"

namespace Orvo::Infrastructure {

using namespace Domain;

TokenRefreshPolicy::TokenRefreshPolicy(TokenVault& vault, Services services)
    : vault_(vault)
    , services_(std::move(services))
{
}

QDateTime TokenRefreshPolicy::now() const
{
    return services_.now ? services_.now() : QDateTime::currentDateTimeUtc();
}

bool TokenRefreshPolicy::expiring(const TokenData& token) const
{
    return expiring(token, now());
}

bool TokenRefreshPolicy::expiring(const TokenData& token, const QDateTime& now)
{
    if (!token.expiresAt)
        return false;
    const PreciseDateTime limit(now.toUTC().addSecs(60));
    // With now at 12:00:00 the limit is 12:01:00: an expiry of 12:01:00 counts as expiring, one of
    // 12:01:01 does not.
    return !(limit < *token.expiresAt);
}

TokenData TokenRefreshPolicy::apply(const AccountInfo& account, TokenData token, const CancellationToken& cancellation)
{
    if (expiring(token)) {
        // Held until the renewed token is stored, so another process waits and then uses it.
        std::optional<FileLock::Held> lock = services_.renewalLock(cancellation);
        // Read again under the lock, because the caller's copy may predate a renewal that finished
        // during the wait; renewing from it would then repeat the work.
        token = vault_.read(account, cancellation);
        if (expiring(token)) {
            TokenData renewed = services_.renew(account, token, cancellation);
            renewed.requiresIdentityVerification = true;
            // Stored with the flag set and without the caller's cancellation, before the provider
            // is asked, so a failed check cannot lose the renewed token.
            vault_.write(account, renewed, {});
            token = std::move(renewed);
        }
    }
    if (token.requiresIdentityVerification) {
        const TokenIdentity identity = services_.identity(account, token.accessToken, cancellation);
        if (identity.providerUserId != account.providerUserId)
            throw AccountException(AccountFailureText::renewedIdentityDiffers(), QString());
        token.requiresIdentityVerification = false;
        vault_.write(account, token, {});
        AccountInfo changed = account;
        changed.userName = identity.userName;
        changed.expiresAt = token.expiresAt;
        changed.verifiedAt = PreciseDateTime(now().toUTC());
        services_.update(changed, cancellation);
    }
    return token;
}

} // namespace Orvo::Infrastructure
