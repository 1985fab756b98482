/*
 * Keeps the account list in order and looks entries up by exact id in a linear scan. Saved and
 * temporary accounts share the one list, told apart by isPersistent.
 */
#include "Infrastructure/Accounts/AccountRegistry.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Errors/RepositoryException.h"

namespace Orvo::Infrastructure {

using namespace Domain;

std::optional<AccountInfo> AccountRegistry::existing(const QString& id) const
{
    for (const AccountInfo& account : accounts_) {
        if (account.id == id)
            return account;
    }
    return std::nullopt;
}

AccountInfo AccountRegistry::find(const QString& id) const
{
    std::optional<AccountInfo> account = existing(id);
    if (!account)
        throw AccountException(AccountFailureText::accountRemoved(), QString());
    return *account;
}

void AccountRegistry::replaceSaved(const QList<AccountInfo>& saved)
{
    // Dropping comes first: otherwise the refreshed accounts would meet their own old entries
    // below and be skipped.
    accounts_.removeIf([](const AccountInfo& account) { return account.isPersistent; });
    for (const AccountInfo& account : saved) {
        // Also covers ids repeated within the saved list, where the first one wins.
        if (!existing(account.id))
            accounts_.append(account);
    }
}

void AccountRegistry::replace(const AccountInfo& account)
{
    // The account moves to the end of the list, whereas update keeps its position.
    remove(account.id);
    accounts_.append(account);
}

void AccountRegistry::remove(const QString& id)
{
    accounts_.removeIf([&](const AccountInfo& account) { return account.id == id; });
}

void AccountRegistry::update(const AccountInfo& account)
{
    for (AccountInfo& held : accounts_) {
        if (held.id == account.id) {
            held = account;
            return;
        }
    }
}

} // namespace Orvo::Infrastructure
