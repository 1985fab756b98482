// One answer body of a hosting provider, decoded by the provider client as it decodes every answer, into the record
// the first byte chooses: GitHub's device authorisation answer (then checked by DeviceCode), the token answer, the
// identity, an owner or a repository (a creation's answer). A body that cannot be read fails with the caller's
// sentence only. A device code that passes its checks sends the user to the device page of the web origin only,
// polls at 5 to 300 seconds and expires 1 to 3,600 seconds from now.
#include "FuzzInput.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/DeviceCode.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

#include <QTimeZone>

#include <algorithm>

namespace {

using namespace Orvo;
using namespace Orvo::Infrastructure;

const QString unreadable = QStringLiteral("The provider returned an unreadable answer.");

// The decoded record, or none for the literal null; a failure other than the unreadable sentence stops the fuzzer.
template <typename T>
std::optional<T> decoded(
    const ProviderHttpClient& http, const std::function<T(const QJsonValue&)>& decode, bool& failed)
{
    const ProviderRequest request
        = http.request("GET", QUrl(QStringLiteral("https://api.github.com/user")), QStringLiteral("gho_token"));
    try {
        return http.json<T>(request, decode, unreadable, Domain::CancellationToken::none(), 4194304);
    } catch (const Domain::AccountException& failure) {
        if (failure.message() != unreadable)
            Fuzz::fail("an answer failed with another sentence", failure.message());
        failed = true;
        return std::nullopt;
    }
}

bool validUserCode(const QString& code)
{
    return !code.isEmpty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
}

void checkDeviceCode(const OAuthResponse& answer)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1735787045, QTimeZone::utc());
    const QUrl webOrigin(QStringLiteral("https://github.com"));
    std::optional<DeviceCode> code;
    try {
        code = DeviceCode::parse(answer, now, webOrigin);
    } catch (const Domain::AccountException&) {
        return;
    }
    if (code->verificationUri().toString(QUrl::FullyEncoded) != QLatin1String("https://github.com/login/device"))
        Fuzz::fail("a device code sends the user elsewhere", code->verificationUri().toString());
    if (code->interval() < 5 || code->interval() > 300)
        Fuzz::fail("a device code polls outside 5 to 300 seconds", QString::number(code->interval()));
    const qint64 lifetime = now.secsTo(code->expiresAt());
    if (lifetime < 1 || lifetime > 3600)
        Fuzz::fail("a device code expires outside 1 to 3,600 seconds", QString::number(lifetime));
    if (!validUserCode(code->userCode()) || code->deviceCode().trimmed().isEmpty())
        Fuzz::fail("a device code has an unusable code", code->userCode());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body = Fuzz::bytes(data + 1, size - 1);
    const ProviderHttpClient http(
        ProviderTransport { .handler = [&](const HttpExchangeRequest&, const Domain::CancellationToken&) {
            return HttpAnswer { .ending = HttpAnswer::Ending::Done, .status = 200, .body = body };
        } });
    bool failed = false;
    switch (data[0] % 5) {
    case 0:
        if (const auto answer = decoded<OAuthResponse>(http, ProviderJson::oAuthResponse, failed))
            checkDeviceCode(*answer);
        break;
    case 1: decoded<OAuthResponse>(http, ProviderJson::oAuthResponse, failed); break;
    case 2: decoded<ProviderIdentity>(http, ProviderJson::identity, failed); break;
    case 3: decoded<QList<ProviderOwner>>(http, ProviderJson::owners, failed); break;
    default: decoded<ProviderRepository>(http, ProviderJson::repository, failed); break;
    }
    return 0;
}
