#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// A repository directly under an account's own user, such as the one a push expected to find.
struct AccountRepository {
    AccountInfo account;
    // The repository's name under the account's user.
    QString name;

    // The https address names "user/name" under one of the accounts: the first account whose endpoints match it
    // and whose user owns the path.
    static std::optional<AccountRepository> at(QStringView address, const QList<AccountInfo>& accounts);

    // The address, which must lie under the account's origin, names exactly "user/name" below the origin's path
    // with the account's user (ignoring case). Repositories of organisations or groups give none.
    static std::optional<AccountRepository> under(const QUrl& url, const AccountInfo& account);

    bool operator==(const AccountRepository& other) const = default;
};

} // namespace Orvo::Domain
