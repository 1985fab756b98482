/*
 * Derives the maker's site address from the domain set by the build and tests other addresses
 * against that domain.
 */
#include "Domain/Setup/ZelmarSoftware.h"

#include "Domain/Common/AbsoluteUri.h"

#ifndef ORVO_MAKER_DOMAIN
#error "The build sets ORVO_MAKER_DOMAIN to the maker's host name."
#endif

namespace Orvo::Domain {

const QString& ZelmarSoftware::domain()
{
    static const QString value = QStringLiteral(ORVO_MAKER_DOMAIN);
    return value;
}

const QUrl& ZelmarSoftware::site()
{
    static const QUrl value(QStringLiteral("https://") + domain() + QLatin1Char('/'));
    return value;
}

bool ZelmarSoftware::owns(const QUrl& address)
{
    if (!address.isValid() || address.isRelative() || address.scheme() != QLatin1String("https"))
        return false;
    const QString host = AbsoluteUri::asciiHost(address);
    if (host.compare(domain(), Qt::CaseInsensitive) == 0)
        return true;
    // The leading dot keeps out look-alikes: for the domain "site.test", "a.site.test" passes and
    // "mysite.test" does not. The length check refuses a bare ".site.test", which has no label
    // before the dot.
    return host.size() > domain().size() + 1 && host.endsWith(QLatin1Char('.') + domain(), Qt::CaseInsensitive);
}

} // namespace Orvo::Domain
