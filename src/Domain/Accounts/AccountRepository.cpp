/*
 * Finds the account and repository name behind an https address of the form user/name. at() tries
 * the accounts in order, and under() takes the path apart for one of them.
 */
#include "Domain/Accounts/AccountRepository.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/RemoteAddress.h"

namespace Orvo::Domain {

std::optional<AccountRepository> AccountRepository::at(QStringView address, const QList<AccountInfo>& accounts)
{
    const auto url = RemoteAddress::https(address);
    if (!url)
        return std::nullopt;
    for (const AccountInfo& account : accounts) {
        if (!AccountEndpoints::matches(*url, account))
            continue;
        // An account on the right host whose user does not own the path does not end the search,
        // as a later account on that host may.
        if (auto repository = under(*url, account))
            return repository;
    }
    return std::nullopt;
}

std::optional<AccountRepository> AccountRepository::under(const QUrl& url, const AccountInfo& account)
{
    if (!AccountEndpoints::matches(url, account))
        return std::nullopt;
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    // The base path has no trailing "/", so "/git/ann/app" under "/git" leaves "/ann/app" for
    // projectPath. The match above guarantees that the path starts with the base.
    const QString rest = RemoteAddress::projectPath(QStringView(path).mid(AccountEndpoints::basePath(account).size()));
    const QStringList parts = rest.split(u'/');
    // "ann/app" has two parts and is accepted; "group/sub/app" has three and is not.
    if (parts.size() != 2 || parts[1].isEmpty())
        return std::nullopt;
    if (parts[0].compare(account.userName, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return AccountRepository { .account = account, .name = parts[1] };
}

} // namespace Orvo::Domain
