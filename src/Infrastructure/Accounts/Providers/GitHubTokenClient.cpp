/*
 * Talks to GitHub's OAuth endpoints and turns accepted answers into token data. Requests go
 * through oAuth(), which posts a form and returns the parsed answer even when it holds an OAuth
 * error, so callers have to look at the error first. Both a new sign-in and a renewal end in
 * tokens(), which applies the same checks to each. Buffers that may hold secrets are zeroed after
 * use.
 */
#include "Infrastructure/Accounts/Providers/GitHubTokenClient.h"

#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/OAuthErrorMessages.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

namespace Orvo::Infrastructure {

using Domain::AccountException;

namespace {

// Encodes the UTF-8 bytes as a web form expects: "admin:org gist" becomes "admin%3Aorg+gist" and
// "é" becomes "%C3%A9".
void appendEncoded(QByteArray& form, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : std::as_const(bytes)) {
        // Unsigned, because a negative char would give an index outside the hex table.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
            || u == '_' || u == '*')
            form += c;
        else if (u == ' ')
            form += '+';
        else {
            form += '%';
            form += hex[u >> 4];
            form += hex[u & 0xF];
        }
    }
    // The value may be a token or a device code, so this temporary copy is wiped.
    SecretBytes::zero(bytes);
}

// Looks for "repo" as a whole entry in a list separated by commas or spaces; "public_repo" or
// "repo:status" does not count. A missing scope grants nothing.
bool grantsRepo(const std::optional<QString>& scope)
{
    const QString text = scope.value_or(QString());
    qsizetype start = 0;
    // Runs one step past the last character so that the final entry is compared too. In
    // "gist,repo" the comma at 4 ends "gist" and sets start to 5, and the end at 9 compares
    // "repo".
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == u',' || text[at] == u' ') {
            if (QStringView(text).mid(start, at - start) == u"repo")
                return true;
            start = at + 1;
        }
    }
    return false;
}

} // namespace

GitHubSignIn GitHubSignIn::configured()
{
    return GitHubSignIn { .webOrigin = Domain::AccountMapping::gitHubWebOrigin(),
        .apiBase = Domain::AccountMapping::gitHubApiBase(),
        .clientId = Domain::AccountMapping::gitHubClientId() };
}

// Separated by spaces, as OAuth requires. It has to keep "repo", since tokens() refuses an answer
// that does not grant it.
const QString& GitHubTokenClient::scope()
{
    static const QString text = QStringLiteral(
        "repo workflow admin:org admin:org_hook admin:repo_hook admin:public_key admin:gpg_key delete_repo gist "
        "notifications user offline_access");
    return text;
}

// The HTTP client and the clock are kept as references and have to outlive this object; the
// sign-in settings are owned.
GitHubTokenClient::GitHubTokenClient(const ProviderHttpClient& http, const ProviderClock& clock, GitHubSignIn signIn)
    : http_(http)
    , clock_(clock)
    , signIn_(std::move(signIn))
{
}

QUrl GitHubTokenClient::deviceCodeEndpoint() const
{
    // The leading slash makes the path replace whatever path the web origin has.
    return signIn_.webOrigin.resolved(QUrl(QStringLiteral("/login/device/code")));
}

QUrl GitHubTokenClient::tokenEndpoint() const
{
    return signIn_.webOrigin.resolved(QUrl(QStringLiteral("/login/oauth/access_token")));
}

// Keeps the fields in the given order and joins them with "&"; names are encoded like values.
QByteArray GitHubTokenClient::formEncoded(const FormFields& fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        appendEncoded(form, name);
        form += '=';
        appendEncoded(form, value);
    }
    return form;
}

OAuthResponse GitHubTokenClient::oAuth(
    const QUrl& endpoint, const FormFields& fields, const Domain::CancellationToken& cancellation) const
{
    ProviderRequest request("POST", endpoint);
    QByteArray form = formEncoded(fields);
    request.setBody(form, "application/x-www-form-urlencoded");
    // The form can hold a refresh token or a device code, so it is wiped before the network call,
    // which may take a while.
    SecretBytes::zero(form);
    const auto answer = http_.json<OAuthResponse>(request, ProviderJson::oAuthResponse,
        QStringLiteral("GitHub returned an unreadable sign-in response."), cancellation,
        ProviderHttpClient::signInLimit);
    if (!answer)
        throw AccountException(QStringLiteral("GitHub returned an empty sign-in response."), QString());
    // An OAuth error is returned and not thrown, because the device sign-in treats some errors as
    // a reason to go on polling.
    return *answer;
}

Domain::TokenData GitHubTokenClient::tokens(const OAuthResponse& answer, const QString& clientId) const
{
    // Has to come before the access token is dereferenced below.
    Domain::TokenValidation::validate(answer.accessToken);
    // Letter case is ignored, so "Bearer" passes; a missing type counts as empty and is refused.
    if (answer.tokenType.value_or(QString()).compare(u"bearer", Qt::CaseInsensitive) != 0)
        throw AccountException(QStringLiteral("GitHub returned an unsupported token type. Sign in again."), QString());
    if (!grantsRepo(answer.scope))
        throw AccountException(
            QStringLiteral("GitHub did not grant repository access. Sign in again and approve the repo permission."),
            QString());
    // A refresh token is optional, but one that is present has to pass the same validation.
    if (answer.refreshToken)
        Domain::TokenValidation::validate(answer.refreshToken);
    // Read once, so that both expiry times count from the same moment.
    const QDateTime now = clock_.now().toUTC();
    Domain::TokenData data { .accessToken = *answer.accessToken,
        .refreshToken = answer.refreshToken,
        .clientId = clientId,
        .expiresAt = std::nullopt,
        .refreshExpiresAt = std::nullopt,
        .requiresIdentityVerification = false };
    // A lifetime of 0 or less leaves the expiry unset instead of marking the token as expired. A
    // lifetime of 3,600 gives an expiry one hour from now.
    if (answer.expiresIn > 0)
        data.expiresAt = Domain::PreciseDateTime(now.addSecs(answer.expiresIn));
    if (answer.refreshTokenExpiresIn > 0)
        data.refreshExpiresAt = Domain::PreciseDateTime(now.addSecs(answer.refreshTokenExpiresIn));
    return data;
}

Domain::TokenData GitHubTokenClient::refresh(
    const Domain::TokenData& current, const Domain::CancellationToken& cancellation) const
{
    // Renewal needs a refresh token and the client id it was issued to, both not empty. A refresh
    // token without a known expiry is still tried; one whose expiry is now or earlier is not,
    // which saves a request.
    const bool renewable = current.refreshToken && !current.refreshToken->isEmpty() && current.clientId
        && !current.clientId->isEmpty() && !(current.refreshExpiresAt && clock_.now() >= current.refreshExpiresAt->at);
    if (!renewable)
        throw AccountException(OAuthErrorMessages::cannotRenew(), QString());
    const FormFields fields { { QStringLiteral("client_id"), *current.clientId },
        { QStringLiteral("refresh_token"), *current.refreshToken },
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") } };
    const OAuthResponse answer = oAuth(tokenEndpoint(), fields, cancellation);
    // A refused renewal has its own explanation, separate from the one for a failed sign-in.
    if (answer.error)
        throw OAuthErrorMessages::explainRenewal(answer);
    // The result is built from the answer and the client id alone; the refresh token of the
    // current data is not carried over.
    return tokens(answer, *current.clientId);
}

} // namespace Orvo::Infrastructure
