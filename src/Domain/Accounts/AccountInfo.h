#pragma once

#include "Domain/Accounts/AccountProvider.h"
#include "Domain/Accounts/JsonRow.h"
#include "Domain/Accounts/PreciseDateTime.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Domain {

// A signed-in hosting account as the accounts file keeps it. Its token never lives here.
struct AccountInfo {
    Q_GADGET
    // A value type of the QML module: the account an account row's buttons act on.
    QML_VALUE_TYPE(accountInfo)
    Q_PROPERTY(QString userName MEMBER userName)

public:
    // "account-" and 64 lower-case hexadecimal digits (AccountIdentity::stableId).
    QString id;
    AccountProvider provider = AccountProvider::GitHub;
    // The user's numeric or textual id at the provider.
    QString providerUserId;
    // The user's login name.
    QString userName;
    // Base address of the provider's REST API for this account.
    QUrl apiBaseUri;
    // Web origin (scheme, host, port and base path) under which the account's git remotes live.
    QUrl transportOrigin;
    // Saved in the accounts file and the credential store, rather than for this run only.
    bool isPersistent = false;
    PreciseDateTime verifiedAt = JsonRow::zeroDate();
    // When the account's access expires; absent when it does not.
    std::optional<PreciseDateTime> expiresAt;

    // The user name, " · " and the scheme and authority of the transport origin.
    QString display() const;

    // GitHub first, then by user name ignoring case; stable.
    static QList<AccountInfo> inDisplayOrder(const QList<AccountInfo>& accounts);
    // The accounts of one provider in their order.
    static QList<AccountInfo> ofProvider(const QList<AccountInfo>& accounts, AccountProvider provider);

    bool operator==(const AccountInfo& other) const = default;
};

} // namespace Orvo::Domain
