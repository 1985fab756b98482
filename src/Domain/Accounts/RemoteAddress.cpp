/*
 * Sorts remote addresses by their form and cuts a repository path down to its bare name. The https
 * checks build on one another, and so do the SSH checks.
 */
#include "Domain/Accounts/RemoteAddress.h"

#include "Domain/Common/AbsoluteUri.h"

namespace Orvo::Domain::RemoteAddress {

std::optional<QUrl> https(QStringView text)
{
    auto url = AbsoluteUri::parse(text.trimmed());
    if (!url || url->scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

std::optional<QUrl> httpsWithoutCredentials(QStringView text)
{
    auto url = https(text);
    if (!url || !url->userInfo().isEmpty())
        return std::nullopt;
    return url;
}

bool isSsh(QStringView text)
{
    if (text.size() >= 6 && text.startsWith(u"ssh://", Qt::CaseInsensitive))
        return true;
    return isScpLike(text);
}

bool isScpLike(QStringView text)
{
    if (text.contains(u"://"))
        return false;
    const qsizetype colon = text.indexOf(u':');
    // Also catches a text without a colon, for which indexOf gives -1.
    if (colon < 2)
        return false;
    const QStringView before = text.left(colon);
    return !before.contains(u'/') && !before.contains(u'\\');
}

QString projectPath(QStringView path)
{
    if (path.startsWith(u'/') || path.endsWith(u'/')) {
        while (path.startsWith(u'/'))
            path = path.mid(1);
        while (path.endsWith(u'/'))
            path.chop(1);
    }
    // The suffix is cut after the slashes, so "repo.git/" loses both.
    if (path.size() > 3 && path.endsWith(u".git"))
        path.chop(4);
    return path.toString();
}

} // namespace Orvo::Domain::RemoteAddress
