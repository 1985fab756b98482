/*
 * Turns parsed JSON values into provider records, and a creation body back into JSON bytes. Each
 * public reader first insists on an object or an array, then fills its record through small member
 * helpers that separate three cases: a missing or null member, a well-typed value, and a wrong
 * type, which throws ProviderJsonFailure. The list readers apply the single-record readers to each
 * element. The functions keep no state, and they check only shape and type, so whether a record
 * holds enough to be useful is for the caller to decide.
 */
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

#include "Domain/Accounts/JsonRow.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace Orvo::Infrastructure::ProviderJson {

namespace {

QJsonObject objectOf(const QJsonValue& value)
{
    if (!value.isObject())
        throw ProviderJsonFailure {};
    return value.toObject();
}

QJsonArray arrayOf(const QJsonValue& value)
{
    if (!value.isArray())
        throw ProviderJsonFailure {};
    return value.toArray();
}

// QJsonObject::value gives Undefined for a missing key, so missing and null members share one
// path. An empty string is neither: it comes back as a present, empty text.
std::optional<QString> text(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw ProviderJsonFailure {};
    return value.toString();
}

std::optional<bool> boolean(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw ProviderJsonFailure {};
    return value.toBool();
}

// Reads a whole number between lowest and highest, both inclusive. The order matters: type first,
// then wholeness and the qint64 range, then the cast, then the caller's own bounds.
std::optional<qint64> integer(const QJsonObject& object, QLatin1StringView key, qint64 lowest, qint64 highest)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw ProviderJsonFailure {};
    // 2^63: every whole double from -2^63 up to below it converts to qint64; 9.3e18 lies beyond the range.
    constexpr double limit = 9223372036854775808.0;
    const double number = value.toDouble();
    // 3.0 passes because truncating leaves it unchanged, while 3.5 throws. The range test must
    // come before the cast below, since casting a double that qint64 cannot hold is undefined
    // behaviour.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -limit || number >= limit)
        throw ProviderJsonFailure {};
    // Takes the integer from the JSON value and not from the double, which is exact only up to
    // 2^53: 9007199254740993 would come out of the double as 9007199254740992. The cast number is
    // only the default toInteger falls back on.
    const qint64 whole = value.toInteger(static_cast<qint64>(number));
    if (whole < lowest || whole > highest)
        throw ProviderJsonFailure {};
    return whole;
}

qint32 int32(const QJsonObject& object, QLatin1StringView key)
{
    // The bounds make the cast lossless: 2147483648 throws instead of wrapping to a negative
    // number. A member sent as 0 cannot be told from a missing one afterwards.
    return static_cast<qint32>(
        integer(object, key, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()).value_or(0));
}

std::optional<qint64> int64(const QJsonObject& object, QLatin1StringView key)
{
    return integer(object, key, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

// A missing date is fine and gives none, but a present text that parseDate refuses throws, so a
// malformed date is not mistaken for an absent one.
std::optional<Domain::PreciseDateTime> instant(const QJsonObject& object, QLatin1StringView key)
{
    const auto value = text(object, key);
    if (!value)
        return std::nullopt;
    auto parsed = Domain::JsonRow::parseDate(*value);
    if (!parsed)
        throw ProviderJsonFailure {};
    return parsed;
}

// Keeps the array's order and gives an empty list for an empty array. There is no partial result:
// one element that read refuses throws and the whole list is lost.
template <typename T, typename Read> QList<T> listOf(const QJsonValue& value, Read read)
{
    const QJsonArray array = arrayOf(value);
    QList<T> items;
    items.reserve(array.size());
    for (const QJsonValue& element : array)
        items.append(read(element));
    return items;
}

} // namespace

// No member is required, so an empty object gives a record with empty texts and zero numbers.
// Callers must look at error and accessToken themselves to tell the answers apart.
OAuthResponse oAuthResponse(const QJsonValue& value)
{
    const QJsonObject o = objectOf(value);
    return OAuthResponse { .deviceCode = text(o, QLatin1StringView("device_code")),
        .userCode = text(o, QLatin1StringView("user_code")),
        .verificationUri = text(o, QLatin1StringView("verification_uri")),
        .expiresIn = int32(o, QLatin1StringView("expires_in")),
        .interval = int32(o, QLatin1StringView("interval")),
        .accessToken = text(o, QLatin1StringView("access_token")),
        .refreshToken = text(o, QLatin1StringView("refresh_token")),
        .refreshTokenExpiresIn = int32(o, QLatin1StringView("refresh_token_expires_in")),
        .scope = text(o, QLatin1StringView("scope")),
        .error = text(o, QLatin1StringView("error")),
        .errorDescription = text(o, QLatin1StringView("error_description")),
        .tokenType = text(o, QLatin1StringView("token_type")) };
}

// A missing id becomes 0 here, which ProviderIdentityReader refuses as not positive. The owner
// reader below keeps a missing id as none instead.
ProviderIdentity identity(const QJsonValue& value)
{
    const QJsonObject o = objectOf(value);
    return ProviderIdentity { .id = int64(o, QLatin1StringView("id")).value_or(0),
        .login = text(o, QLatin1StringView("login")),
        .username = text(o, QLatin1StringView("username")) };
}

ProviderOwner owner(const QJsonValue& value)
{
    const QJsonObject o = objectOf(value);
    return ProviderOwner { .id = int64(o, QLatin1StringView("id")),
        .login = text(o, QLatin1StringView("login")),
        .fullPath = text(o, QLatin1StringView("full_path")) };
}

QList<ProviderOwner> owners(const QJsonValue& value)
{
    return listOf<ProviderOwner>(value, owner);
}

// One record covers the differing member names of both providers, so several members stay empty
// for a given answer. A wrong type in any member read here fails the whole record, even if the
// caller does not use that member.
ProviderRepository repository(const QJsonValue& value)
{
    const QJsonObject o = objectOf(value);
    return ProviderRepository { .fullName = text(o, QLatin1StringView("full_name")),
        .pathWithNamespace = text(o, QLatin1StringView("path_with_namespace")),
        .cloneUrl = text(o, QLatin1StringView("clone_url")),
        .httpUrlToRepo = text(o, QLatin1StringView("http_url_to_repo")),
        .htmlUrl = text(o, QLatin1StringView("html_url")),
        .webUrl = text(o, QLatin1StringView("web_url")),
        .defaultBranch = text(o, QLatin1StringView("default_branch")),
        .isPrivate = boolean(o, QLatin1StringView("private")),
        .visibility = text(o, QLatin1StringView("visibility")),
        .pushedAt = instant(o, QLatin1StringView("pushed_at")),
        .updatedAt = instant(o, QLatin1StringView("updated_at")),
        .lastActivityAt = instant(o, QLatin1StringView("last_activity_at")) };
}

QList<ProviderRepository> repositories(const QJsonValue& value)
{
    return listOf<ProviderRepository>(value, repository);
}

QByteArray creation(const RepositoryCreation& body)
{
    // QJsonObject sorts its keys, so the members are written one by one in their declared order.
    QByteArray json = "{";
    // QJsonDocument holds only an array or an object at its top level, so the value is written
    // inside a one-element array and the brackets are cut off: "demo" is written as ["demo"], 8
    // bytes, and mid(1, 6) leaves the quoted text with its escaping intact. The key is not
    // escaped, so it must be a plain literal.
    const auto member = [&json](const char* key, const QJsonValue& value) {
        const QByteArray written = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        // The text starts as a single brace, so a size above 1 means a member is already there and
        // needs a comma after it.
        if (json.size() > 1)
            json += ',';
        json += '"' + QByteArray(key) + "\":" + written.mid(1, written.size() - 2);
    };
    member("name", body.name);
    if (body.path)
        member("path", *body.path);
    // Tests whether the option is set, not its value: a set false is still written, as
    // "private":false. The same holds for the other flags.
    if (body.isPrivate)
        member("private", *body.isPrivate);
    if (body.autoInit)
        member("auto_init", *body.autoInit);
    if (body.visibility)
        member("visibility", *body.visibility);
    if (body.namespaceId)
        member("namespace_id", *body.namespaceId);
    if (body.initializeWithReadme)
        member("initialize_with_readme", *body.initializeWithReadme);
    json += '}';
    return json;
}

} // namespace Orvo::Infrastructure::ProviderJson
