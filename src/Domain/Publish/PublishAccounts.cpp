/*
 * Chooses the hosting provider a publish starts with from the list of accounts.
 */
#include "Domain/Publish/PublishAccounts.h"

#include <algorithm>

namespace Orvo::Domain::PublishAccounts {

bool has(const QList<AccountInfo>& accounts, AccountProvider provider)
{
    return std::any_of(accounts.begin(), accounts.end(),
        [provider](const AccountInfo& account) { return account.provider == provider; });
}

AccountProvider defaultProvider(const QList<AccountInfo>& accounts)
{
    // An empty list gives GitHub through the second test, and so do accounts of both providers
    // through the first.
    if (has(accounts, AccountProvider::GitHub) || !has(accounts, AccountProvider::GitLab))
        return AccountProvider::GitHub;
    return AccountProvider::GitLab;
}

} // namespace Orvo::Domain::PublishAccounts
