#include "Domain/Accounts/AccountInfo.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/JsonRow.h"

#include <algorithm>

namespace Orvo::Domain {

AccountInfo::AccountInfo()
    : verifiedAt_(JsonRow::zeroDate())
{
}

AccountInfo::AccountInfo(QString id, AccountProvider provider, QString providerUserId, QString userName,
    QUrl apiBaseUri, QUrl transportOrigin, bool isPersistent, PreciseDateTime verifiedAt,
    std::optional<PreciseDateTime> expiresAt)
    : id_(std::move(id))
    , provider_(provider)
    , providerUserId_(std::move(providerUserId))
    , userName_(std::move(userName))
    , apiBaseUri_(std::move(apiBaseUri))
    , transportOrigin_(std::move(transportOrigin))
    , isPersistent_(isPersistent)
    , verifiedAt_(std::move(verifiedAt))
    , expiresAt_(std::move(expiresAt))
{
}

QString AccountInfo::display() const
{
    return AccountText::display(*this);
}

AccountInfo AccountInfo::withUserName(QString value) const
{
    AccountInfo copy = *this;
    copy.userName_ = std::move(value);
    return copy;
}

AccountInfo AccountInfo::withIsPersistent(bool value) const
{
    AccountInfo copy = *this;
    copy.isPersistent_ = value;
    return copy;
}

AccountInfo AccountInfo::withVerifiedAt(PreciseDateTime value) const
{
    AccountInfo copy = *this;
    copy.verifiedAt_ = std::move(value);
    return copy;
}

AccountInfo AccountInfo::withExpiresAt(std::optional<PreciseDateTime> value) const
{
    AccountInfo copy = *this;
    copy.expiresAt_ = std::move(value);
    return copy;
}

QList<AccountInfo> AccountInfo::inDisplayOrder(const QList<AccountInfo>& accounts)
{
    QList<AccountInfo> ordered = accounts;
    std::stable_sort(ordered.begin(), ordered.end(), [](const AccountInfo& left, const AccountInfo& right) {
        if (left.provider_ != right.provider_)
            return static_cast<int>(left.provider_) < static_cast<int>(right.provider_);
        return left.userName_.compare(right.userName_, Qt::CaseInsensitive) < 0;
    });
    return ordered;
}

QList<AccountInfo> AccountInfo::ofProvider(const QList<AccountInfo>& accounts, AccountProvider provider)
{
    QList<AccountInfo> result;
    for (const AccountInfo& account : accounts) {
        if (account.provider_ == provider)
            result.append(account);
    }
    return result;
}

} // namespace Orvo::Domain
