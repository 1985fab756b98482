#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// A repository directly under an account's own user, such as the one a push expected to find.
class AccountRepository {
public:
    AccountRepository() = default;
    AccountRepository(AccountInfo account, QString name)
        : account_(std::move(account))
        , name_(std::move(name))
    {
    }

    const AccountInfo& account() const noexcept { return account_; }
    // The repository's name under the account's user.
    const QString& name() const noexcept { return name_; }

    // The https address names "user/name" under one of the accounts: the first account whose endpoints match it
    // and whose user owns the path.
    static std::optional<AccountRepository> at(QStringView address, const QList<AccountInfo>& accounts);

    // The address, which must lie under the account's origin, names exactly "user/name" below the origin's path
    // with the account's user (ignoring case). Repositories of organisations or groups give none.
    static std::optional<AccountRepository> under(const QUrl& url, const AccountInfo& account);

    bool operator==(const AccountRepository& other) const = default;

private:
    AccountInfo account_;
    QString name_;
};

} // namespace Orvo::Domain
