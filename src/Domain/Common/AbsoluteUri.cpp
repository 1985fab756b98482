#include "Domain/Common/AbsoluteUri.h"

namespace Orvo::Domain::AbsoluteUri {

std::optional<QUrl> parse(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme();
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && url.host().isEmpty())
        return std::nullopt;
    QUrl normalized = url.adjusted(QUrl::NormalizePathSegments);
    if (!normalized.isValid())
        return std::nullopt;
    return normalized;
}

int defaultPort(const QString& scheme) noexcept
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return 443;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return 80;
    if (scheme == QLatin1String("ssh") || scheme == QLatin1String("git+ssh") || scheme == QLatin1String("ssh+git"))
        return 22;
    if (scheme == QLatin1String("git"))
        return 9418;
    if (scheme == QLatin1String("ftp"))
        return 21;
    if (scheme == QLatin1String("ftps"))
        return 990;
    return -1;
}

int port(const QUrl& url) noexcept
{
    return url.port(defaultPort(url.scheme()));
}

int explicitPort(const QUrl& url) noexcept
{
    const int named = url.port();
    return named > 0 && named != defaultPort(url.scheme()) ? named : -1;
}

QString asciiHost(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    return host.contains(u':') ? u'[' + host + u']' : host;
}

QString text(const QUrl& url)
{
    QUrl copy = url;
    if (url.port() == defaultPort(url.scheme()))
        copy.setPort(-1);
    return copy.toString(QUrl::FullyEncoded);
}

} // namespace Orvo::Domain::AbsoluteUri
