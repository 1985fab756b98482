/*
 * Sorts and filters account lists into new lists, leaving the caller's list unchanged, and takes
 * an account's display text from AccountText.
 */
#include "Domain/Accounts/AccountInfo.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/JsonRow.h"

#include <algorithm>

namespace Orvo::Domain {

QString AccountInfo::display() const
{
    return AccountText::display(*this);
}

QList<AccountInfo> AccountInfo::inDisplayOrder(const QList<AccountInfo>& accounts)
{
    QList<AccountInfo> ordered = accounts;
    std::stable_sort(ordered.begin(), ordered.end(), [](const AccountInfo& left, const AccountInfo& right) {
        // The enum's numbers set the order of providers, GitHub (0) before GitLab (1).
        if (left.provider != right.provider)
            return static_cast<int>(left.provider) < static_cast<int>(right.provider);
        // "Ann" and "ann" compare as equal here, so the stable sort keeps them in their given
        // order.
        return left.userName.compare(right.userName, Qt::CaseInsensitive) < 0;
    });
    return ordered;
}

QList<AccountInfo> AccountInfo::ofProvider(const QList<AccountInfo>& accounts, AccountProvider provider)
{
    QList<AccountInfo> result;
    for (const AccountInfo& account : accounts) {
        if (account.provider == provider)
            result.append(account);
    }
    return result;
}

} // namespace Orvo::Domain
