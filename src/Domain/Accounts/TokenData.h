#pragma once

#include "Domain/Accounts/PreciseDateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One account's token set as the credential store keeps it. Only the access token is sent to a provider or lent
// to git; the rest serves its renewal.
struct TokenData {
    // Usable only when TokenValidation::isValid accepts it.
    QString accessToken = QStringLiteral("");
    // Filled by the GitHub device login and renewal; absent in GitLab tokens.
    std::optional<QString> refreshToken;
    // The OAuth client the token was issued to; absent in GitLab tokens.
    std::optional<QString> clientId;
    // When the access token expires; absent in GitLab tokens.
    std::optional<PreciseDateTime> expiresAt;
    // When the refresh token expires; absent in GitLab tokens.
    std::optional<PreciseDateTime> refreshExpiresAt;
    // Set after a renewal until the provider has confirmed whose token it is.
    bool requiresIdentityVerification = false;

    bool operator==(const TokenData& other) const = default;
};

namespace TokenDataJson {

// "AccessToken", "RefreshToken", "ClientId", "ExpiresAt", "RefreshExpiresAt" and
// "RequiresIdentityVerification", in this order, compact, absent members as null. Fails with FormatException
// when the access token is null.
QByteArray write(const TokenData& token);

// Reads the members back by their exact names, ignoring others; a missing member takes its default, and only
// the access token and the flag refuse null. Fails with FormatException for malformed JSON or a member of the
// wrong type.
TokenData read(QByteArrayView json);

} // namespace TokenDataJson

} // namespace Orvo::Domain
