/*
 * Asks the update endpoint about one version and reduces the answer to an offer or none. A check
 * builds the address and headers, runs a single HTTP exchange and passes the body to offer, which
 * decodes the JSON and leaves the final decision to Domain::UpdateOffer. Failures of the exchange
 * and of decoding both end as none, so a caller cannot tell them from each other. The client
 * changes no state of its own after construction.
 */
#include "Infrastructure/Updates/UpdateClient.h"

#include "Infrastructure/Http/HttpExchange.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSysInfo>

#include <algorithm>

#ifndef ORVO_UPDATE_HOST
#error "The build sets ORVO_UPDATE_HOST to the host of the maker's update endpoint."
#endif

namespace Orvo::Infrastructure {

namespace {

// The three members of the endpoint's answer; each may be absent.
struct UpdateResponse {
    std::optional<bool> updateAvailable;
    std::optional<QString> latestVersion;
    std::optional<QString> downloadUrl;
};

// A member of the wrong type makes the whole answer unreadable.
struct UnreadableAnswer { };

std::optional<QString> textMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // The exception separates a wrong type from an absent member, which the optional alone could
    // not do; decode catches it, so it does not leave this file.
    if (!value.isString())
        throw UnreadableAnswer {};
    return value.toString();
}

// None for the literal null and for anything that is not JSON of the answer's shape.
std::optional<UpdateResponse> decode(const QByteArray& body)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    try {
        // These reads can throw and so must stay inside the try. updateAvailable is left out and
        // starts as none, to be set below only from a real JSON boolean.
        UpdateResponse response { .latestVersion = textMember(object, QStringLiteral("latestVersion")),
            .downloadUrl = textMember(object, QStringLiteral("downloadUrl")) };
        const QJsonValue available = object.value(QStringLiteral("updateAvailable"));
        if (available.isBool())
            response.updateAvailable = available.toBool();
        else if (!available.isUndefined() && !available.isNull())
            return std::nullopt;
        return response;
    } catch (const UnreadableAnswer&) {
        return std::nullopt;
    }
}

bool isTokenCharacter(QChar c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-.^_`|~").contains(c);
}

} // namespace

QUrl UpdateClient::endpoint()
{
    return QUrl(QStringLiteral("https://") + QStringLiteral(ORVO_UPDATE_HOST) + QStringLiteral("/api/orvo/update"));
}

QString UpdateClient::platform()
{
    if (QSysInfo::kernelType() != QLatin1String("linux"))
        return QStringLiteral("unknown");
    // This is the architecture the program was built for, not the one of the machine it happens to
    // run on.
    const QString cpu = QSysInfo::buildCpuArchitecture();
    if (cpu == QLatin1String("x86_64"))
        return QStringLiteral("linux-x64");
    if (cpu == QLatin1String("arm64"))
        return QStringLiteral("linux-arm64");
    return QStringLiteral("unknown");
}

UpdateTransport UpdateClient::defaultTransport()
{
    return UpdateTransport { .endpoint = endpoint() };
}

UpdateClient::UpdateClient(UpdateTransport transport)
    : transport_(std::move(transport))
{
}

bool UpdateClient::isProductVersion(const QString& version)
{
    // The test for empty is needed because all_of is true for an empty range. "1.4.0+7" passes;
    // "1.4.0 beta" fails on its space.
    return !version.isEmpty() && std::all_of(version.begin(), version.end(), isTokenCharacter);
}

QUrl UpdateClient::requestAddress(const QString& version) const
{
    QUrl address = transport_.endpoint;
    // Encoding keeps characters of the version from being read as query syntax. On 64-bit x86
    // Linux, "1.4.0+7" gives "version=1.4.0%2B7&platform=linux-x64"; a bare plus is often decoded
    // as a space. Any query already in the endpoint is replaced.
    address.setQuery(QStringLiteral("version=") + QString::fromLatin1(QUrl::toPercentEncoding(version))
            + QStringLiteral("&platform=") + QString::fromLatin1(QUrl::toPercentEncoding(platform())),
        QUrl::StrictMode);
    return address;
}

std::optional<Domain::UpdateOffer> UpdateClient::check(const QString& version) const
{
    HttpExchangeRequest request { .method = "GET", .address = requestAddress(version) };
    // A version that is no token only costs the header, and the request still goes out. The token
    // test also keeps line breaks out of the header and makes toLatin1 lossless, as token
    // characters are all ASCII.
    if (isProductVersion(version))
        request.headers.emplaceBack("User-Agent", "Orvo/" + version.toLatin1());
    request.headers.emplaceBack("Accept", "application/json");
    const HttpAnswer answer = HttpExchange::run(request,
        HttpExchangeLimits { .tls = transport_.tls, .timeOut = transport_.timeOut, .bodyLimit = responseLimit }, {});
    if (answer.ending != HttpAnswer::Ending::Done)
        return std::nullopt;
    return offer(answer.body);
}

std::optional<Domain::UpdateOffer> UpdateClient::offer(const QByteArray& body)
{
    const std::optional<UpdateResponse> response = decode(body);
    // An answer of {} decodes well but has no updateAvailable, so it ends here. A false value is
    // an answer and goes on to UpdateOffer.
    if (!response || !response->updateAvailable)
        return std::nullopt;
    return Domain::UpdateOffer::from(*response->updateAvailable, response->latestVersion, response->downloadUrl);
}

} // namespace Orvo::Infrastructure
