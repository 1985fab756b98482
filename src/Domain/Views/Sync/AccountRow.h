#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Domain {

// One account card of the accounts page.
struct AccountRow {
    Q_GADGET
    // A value type of the QML module: an account card's row binds through an "accountRow" property.
    QML_VALUE_TYPE(accountRow)
    Q_PROPERTY(Orvo::Domain::AccountInfo account MEMBER account)
    Q_PROPERTY(bool confirmsRemoval MEMBER confirmsRemoval)
    Q_PROPERTY(QString display READ display)
    Q_PROPERTY(QString storageText READ storageText)
    Q_PROPERTY(QString identityText READ identityText)

public:
    AccountInfo account;
    // The card asks to confirm the account's removal.
    bool confirmsRemoval = false;

    // "user · https://host"
    QString display() const;
    // Where the token lives.
    QString storageText() const;
    // "Identity checked 2026-03-01 14:05 · repository access is checked when you sync", in local time.
    QString identityText() const;

    bool operator==(const AccountRow& other) const = default;
};

} // namespace Orvo::Domain
