#include "Domain/Accounts/AccountMapping.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Errors/OrvoException.h"

namespace Orvo::Domain::AccountMapping {

const QUrl& gitHubApiBase()
{
    static const QUrl url(QStringLiteral("https://api.github.com/"));
    return url;
}

const QUrl& gitHubWebOrigin()
{
    static const QUrl url(QStringLiteral("https://github.com/"));
    return url;
}

QUrl gitLabApiBase(QStringView instance)
{
    QStringView base = instance;
    while (base.endsWith(u'/'))
        base.chop(1);
    const auto url = AbsoluteUri::parse(base.toString() + u'/');
    if (!url || !AccountEndpoints::isClean(*url))
        throw ArgumentException(
            QStringLiteral("GitLab requires an HTTPS instance URL without credentials, query or fragment."));
    return url->resolved(QUrl(QStringLiteral("api/v4/")));
}

} // namespace Orvo::Domain::AccountMapping
