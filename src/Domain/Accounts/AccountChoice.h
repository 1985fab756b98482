#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// One credential choice for a remote: a signed-in account, or whatever git already uses (the external choice).
struct AccountChoice {
    Q_GADGET
    Q_PROPERTY(QString display MEMBER display)

public:
    // An account's stable id, or "external".
    QString id;
    QString display;

    // "external".
    static QString externalId();
    // {"external", "Existing Git credentials / SSH agent"}.
    static AccountChoice external();

    // The account id the choice names; absent for exactly "external".
    static std::optional<QString> orvoAccount(const QString& id);

    // The choice with the saved id; else the account of a list of the external choice and one account; else the
    // first choice; absent for an empty list.
    static std::optional<AccountChoice> defaultChoice(
        const QList<AccountChoice>& choices, const std::optional<QString>& savedId);

    // The external choice, then one choice per account in the given order.
    static QList<AccountChoice> forAccounts(const QList<AccountInfo>& accounts);

    // The choices for an https address: forAccounts of the accounts whose endpoints match it; empty when the
    // address is not https or no account matches.
    static QList<AccountChoice> forUrl(QStringView address, const QList<AccountInfo>& accounts);

    bool operator==(const AccountChoice& other) const = default;
};

} // namespace Orvo::Domain
