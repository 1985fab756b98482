// The update endpoint's answer body. An offer of an available update has a version and a download address on the
// maker's site: an https address whose host, read from the answer's own text by RFC 3986 (the authority ends at
// the first "/", "?" or "#"; the host follows its last "@"), is the maker's domain or below it. An answer without
// an update carries no download address.
#include "FuzzInput.h"

#include "Domain/Setup/ZelmarSoftware.h"
#include "Infrastructure/Updates/UpdateClient.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The host of an address's text, lower case and in ASCII form; empty when the text has no authority.
QString textHost(const QString& address)
{
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    if (scheme < 0)
        return QString();
    qsizetype stop = address.size();
    for (const QChar delimiter : { u'/', u'?', u'#' }) {
        const qsizetype at = address.indexOf(delimiter, scheme + 3);
        if (at >= 0 && at < stop)
            stop = at;
    }
    const QString authority = address.mid(scheme + 3, stop - scheme - 3);
    const QString hostPort = authority.mid(authority.lastIndexOf(u'@') + 1);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    const QString host = QUrl::fromPercentEncoding((colon < 0 ? hostPort : hostPort.left(colon)).toUtf8());
    return QString::fromLatin1(QUrl::toAce(host)).toLower();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray body = Fuzz::bytes(data, size);
    const std::optional<Domain::UpdateOffer> offer = Infrastructure::UpdateClient::offer(body);
    if (!offer)
        return 0;
    if (!offer->isAvailable) {
        if (offer->download)
            Fuzz::fail("an answer without an update kept a download address");
        return 0;
    }
    if (offer->latestVersion.trimmed().isEmpty())
        Fuzz::fail("an update was offered without a version");
    if (!offer->download || offer->download->scheme() != QLatin1String("https"))
        Fuzz::fail("an update was offered without an https download address");
    const QString text = QJsonDocument::fromJson(body).object().value(QStringLiteral("downloadUrl")).toString();
    const QString host = textHost(text);
    const QString domain = Domain::ZelmarSoftware::domain().toLower();
    if (host != domain && !host.endsWith(u'.' + domain))
        Fuzz::fail("an update is downloaded from another site", text);
    return 0;
}
