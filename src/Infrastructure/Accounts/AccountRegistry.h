#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// This process's accounts in order: the saved ones (refilled from the accounts file before every account
// operation) and those kept only until the application closes. Ids are compared exactly. Not locked: the account
// service uses it under its own lock.
class AccountRegistry {
public:
    const QList<Domain::AccountInfo>& accounts() const noexcept { return accounts_; }

    std::optional<Domain::AccountInfo> existing(const QString& id) const;
    // The account, or the AccountException "This account was removed. Choose another account in Settings.".
    Domain::AccountInfo find(const QString& id) const;
    // Drops every saved account, then appends the file's accounts whose id is not taken by a temporary one.
    void replaceSaved(const QList<Domain::AccountInfo>& saved);
    // Removes the accounts with the same id and appends the account.
    void replace(const Domain::AccountInfo& account);
    void remove(const QString& id);
    // Puts the account in the place of the first one with its id, which must exist.
    void update(const Domain::AccountInfo& account);

private:
    QList<Domain::AccountInfo> accounts_;
};

} // namespace Orvo::Infrastructure
