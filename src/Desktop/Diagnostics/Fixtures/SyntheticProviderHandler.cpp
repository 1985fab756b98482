/*
 * Turns a request's URL path into a fixed JSON answer, so that sign-in and renewal can run without
 * a network. send checks for cancellation, then tries the GitHub paths before the GitLab one. A
 * path it doesn't know ends in an exception, not an error status, so an unexpected request shows
 * up as a failure.
 */
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"

#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Errors/OrvoException.h"

namespace Orvo::Desktop {

namespace {

using Infrastructure::HttpAnswer;

// The bearer token of the request's authorisation, or nothing.
std::optional<QByteArray> bearerToken(const Infrastructure::HttpExchangeRequest& request)
{
    // The last Authorization header decides: a later one of another scheme clears a token found
    // earlier. "Bearer fixture-bob" gives "fixture-bob", as "Bearer " is seven characters long.
    std::optional<QByteArray> token;
    for (const auto& [name, value] : request.headers) {
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
            token = value.startsWith("Bearer ") ? std::optional(value.mid(7)) : std::nullopt;
    }
    return token;
}

QString deviceCodeAnswer()
{
    return QStringLiteral("{\"device_code\":\"placebo-pairing-value\",\"user_code\":\"WXYZ-9876\","
                          "\"verification_uri\":\"https://%1/login/device\",\"expires_in\":900,\"interval\":5}")
        .arg(Domain::AccountMapping::gitHubWebOrigin().host());
}

} // namespace

HttpAnswer SyntheticProviderHandler::send(
    const Infrastructure::HttpExchangeRequest& request, const Domain::CancellationToken& cancellation) const
{
    cancellation.throwIfCancellationRequested();
    const QString path = request.address.path(QUrl::FullyEncoded);
    if (path == QLatin1String("/login/device/code"))
        return json(deviceCodeAnswer());
    if (path == QLatin1String("/login/oauth/access_token")) {
        // This is a plain substring search of the body, made before either token answer, so a
        // secret is refused on renewals too.
        if (request.body.contains("client_secret"))
            throw Domain::InvalidOperationException(QStringLiteral("A client secret must not be supplied."));
        // First sign-in and renewal share one path; only the body tells them apart.
        if (request.body.contains("grant_type=refresh_token"))
            return json(
                QStringLiteral("{\"access_token\":\"mockup-token-next\",\"refresh_token\":\"placebo-renewal-second\","
                               "\"expires_in\":3600,\"refresh_token_expires_in\":7200,\"token_type\":\"bearer\","
                               "\"scope\":\"repo,read:user\"}"));
        // The first token is valid for one second and the renewed one for 3600, so a caller that
        // heeds the expiry soon has to renew.
        return json(QStringLiteral("{\"access_token\":\"mockup-token-one\",\"refresh_token\":\"placebo-renew-one\","
                                   "\"expires_in\":1,\"refresh_token_expires_in\":7200,\"token_type\":\"bearer\","
                                   "\"scope\":\"repo,read:user\"}"));
    }
    if (path == QLatin1String("/user"))
        return json(QStringLiteral("{\"id\":7,\"login\":\"alice\"}"));
    // Matching the end lets a server live below a sub-path, as in "/gitlab/api/v4/user". A missing
    // token compares unequal to bob's and so gets alice.
    if (path.size() >= 12 && path.endsWith(QLatin1String("/api/v4/user"))) {
        if (bearerToken(request) == gitLabToken(QStringLiteral("bob")).toUtf8())
            return json(QStringLiteral("{\"id\":2,\"username\":\"bob\"}"));
        return json(QStringLiteral("{\"id\":1,\"username\":\"alice\"}"));
    }
    throw Domain::InvalidOperationException(
        QStringLiteral("The account fixture only handles synthetic identity requests."));
}

HttpAnswer SyntheticProviderHandler::json(const QString& text)
{
    return HttpAnswer {
        .ending = HttpAnswer::Ending::Done,
        .status = 200,
        .body = text.toUtf8(),
        .headers = { { "Content-Type", "text/plain; charset=utf-8" } },
    };
}

} // namespace Orvo::Desktop
