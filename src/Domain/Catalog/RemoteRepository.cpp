#include "Domain/Catalog/RemoteRepository.h"

#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Common/AbsoluteUri.h"

#include <QStringList>

namespace Orvo::Domain {

QString RemoteRepository::name() const
{
    const QStringList parts = fullName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? fullName : parts.constLast();
}

bool RemoteRepository::matches(QStringView text) const
{
    return fullName.contains(text.trimmed(), Qt::CaseInsensitive);
}

std::optional<QUrl> RemoteRepository::safeWebAddress(const AccountInfo& account) const
{
    if (!webUrl)
        return std::nullopt;
    const std::optional<QUrl> url = RemoteAddress::httpsWithoutCredentials(*webUrl);
    if (!url || !account.transportOrigin.isValid())
        return std::nullopt;
    if (AbsoluteUri::asciiHost(*url).compare(AbsoluteUri::asciiHost(account.transportOrigin), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return url;
}

} // namespace Orvo::Domain
