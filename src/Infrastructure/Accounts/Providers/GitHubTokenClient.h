#pragma once

#include "Domain/Accounts/TokenData.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/ProviderClock.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace Orvo::Infrastructure {

// Where GitHub's sign-in and REST interface live and the OAuth application Orvo signs in as: the build's settings
// unless a test names its own server.
struct GitHubSignIn {
    QUrl webOrigin;
    // Where the identity behind a new token is read, and the API base of the GitHub accounts signed in here.
    QUrl apiBase;
    QString clientId;

    // The build's GitHub web origin, API base and client identifier.
    static GitHubSignIn configured();

    bool operator==(const GitHubSignIn& other) const = default;
};

// The form requests to GitHub's OAuth endpoints: every token answer checked and turned into TokenData, and the
// renewal of a token that came with a refresh token.
class GitHubTokenClient {
public:
    using FormFields = QList<std::pair<QString, QString>>;

    // The fixed scope a sign-in asks for.
    static const QString& scope();

    GitHubTokenClient(const ProviderHttpClient& http, const ProviderClock& clock, GitHubSignIn signIn);

    const GitHubSignIn& signIn() const { return signIn_; }
    QUrl deviceCodeEndpoint() const;
    QUrl tokenEndpoint() const;

    // One form POST, its answer read as JSON (65,536 bytes at most). A null answer fails with "GitHub returned
    // an empty sign-in response.".
    OAuthResponse oAuth(
        const QUrl& endpoint, const FormFields& fields, const Domain::CancellationToken& cancellation) const;

    // A new token set for the stored one, from its refresh token. Refused without a request when the stored set
    // has no refresh token or client identifier or its refresh token has expired.
    Domain::TokenData refresh(const Domain::TokenData& current, const Domain::CancellationToken& cancellation) const;

    // A token answer checked: the token's shape, the bearer type, "repo" in the granted scope.
    Domain::TokenData tokens(const OAuthResponse& answer, const QString& clientId) const;

    // application/x-www-form-urlencoded, fields in order, spaces as "+".
    static QByteArray formEncoded(const FormFields& fields);

private:
    const ProviderHttpClient& http_;
    const ProviderClock& clock_;
    GitHubSignIn signIn_;
};

} // namespace Orvo::Infrastructure
