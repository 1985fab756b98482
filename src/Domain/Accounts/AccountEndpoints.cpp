/*
 * Decides whether an address lies under an account's transport origin, testing its form first,
 * then host, port and path.
 */
#include "Domain/Accounts/AccountEndpoints.h"

#include "Domain/Common/AbsoluteUri.h"

namespace Orvo::Domain::AccountEndpoints {

bool isClean(const QUrl& url)
{
    return url.isValid() && !url.isRelative() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

QString basePath(const AccountInfo& account)
{
    QString path = account.transportOrigin.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    // A root path "/" becomes empty, so the prefix tested in matches() is then just "/".
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool matches(const QUrl& url, const AccountInfo& account)
{
    const QUrl& origin = account.transportOrigin;
    if (!isClean(url) || !origin.isValid())
        return false;
    if (AbsoluteUri::asciiHost(url).compare(AbsoluteUri::asciiHost(origin), Qt::CaseInsensitive) != 0)
        return false;
    if (AbsoluteUri::port(url) != AbsoluteUri::port(origin))
        return false;
    // Dot segments are resolved before comparing: "/git/../x" counts as "/x", not as a path under
    // "/git".
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    const QString base = basePath(account);
    // The added "/" stops the base "/git" from matching "/github/x".
    return path == base || path.startsWith(base + u'/');
}

} // namespace Orvo::Domain::AccountEndpoints
