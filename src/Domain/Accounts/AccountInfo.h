#pragma once

#include "Domain/Accounts/AccountProvider.h"
#include "Domain/Accounts/PreciseDateTime.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// A signed-in hosting account as the accounts file keeps it. Its token never lives here.
class AccountInfo {
public:
    AccountInfo();
    AccountInfo(QString id, AccountProvider provider, QString providerUserId, QString userName, QUrl apiBaseUri,
        QUrl transportOrigin, bool isPersistent, PreciseDateTime verifiedAt,
        std::optional<PreciseDateTime> expiresAt = std::nullopt);

    // "account-" and 64 lower-case hexadecimal digits (AccountIdentity::stableId).
    const QString& id() const noexcept { return id_; }
    AccountProvider provider() const noexcept { return provider_; }
    // The user's numeric or textual id at the provider.
    const QString& providerUserId() const noexcept { return providerUserId_; }
    // The user's login name.
    const QString& userName() const noexcept { return userName_; }
    // Base address of the provider's REST API for this account.
    const QUrl& apiBaseUri() const noexcept { return apiBaseUri_; }
    // Web origin (scheme, host, port and base path) under which the account's git remotes live.
    const QUrl& transportOrigin() const noexcept { return transportOrigin_; }
    // Saved in the accounts file and the credential store, rather than for this run only.
    bool isPersistent() const noexcept { return isPersistent_; }
    const PreciseDateTime& verifiedAt() const noexcept { return verifiedAt_; }
    // When the account's access expires; absent when it does not.
    const std::optional<PreciseDateTime>& expiresAt() const noexcept { return expiresAt_; }

    // The user name, " · " and the scheme and authority of the transport origin.
    QString display() const;

    AccountInfo withUserName(QString value) const;
    AccountInfo withIsPersistent(bool value) const;
    AccountInfo withVerifiedAt(PreciseDateTime value) const;
    AccountInfo withExpiresAt(std::optional<PreciseDateTime> value) const;

    // GitHub first, then by user name ignoring case; stable.
    static QList<AccountInfo> inDisplayOrder(const QList<AccountInfo>& accounts);
    // The accounts of one provider in their order.
    static QList<AccountInfo> ofProvider(const QList<AccountInfo>& accounts, AccountProvider provider);

    bool operator==(const AccountInfo& other) const = default;

private:
    QString id_;
    AccountProvider provider_ = AccountProvider::GitHub;
    QString providerUserId_;
    QString userName_;
    QUrl apiBaseUri_;
    QUrl transportOrigin_;
    bool isPersistent_ = false;
    PreciseDateTime verifiedAt_;
    std::optional<PreciseDateTime> expiresAt_;
};

} // namespace Orvo::Domain
