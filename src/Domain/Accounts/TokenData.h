#pragma once

#include "Domain/Accounts/PreciseDateTime.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// One account's tokens: what a sign-in or a renewal produced, and what the token vault keeps.
struct TokenData {
    // Usable only when TokenValidation accepts it; a new record starts empty.
    QString accessToken;
    // Given by the GitHub sign-in and renewal; absent for GitLab.
    std::optional<QString> refreshToken;
    // The OAuth client the token was issued to; absent for GitLab.
    std::optional<QString> clientId;
    // When the access token expires; absent when it does not.
    std::optional<PreciseDateTime> expiresAt;
    // When the refresh token expires; absent when it does not.
    std::optional<PreciseDateTime> refreshExpiresAt;
    // Set after a renewal until the provider has confirmed the identity.
    bool requiresIdentityVerification = false;

    bool operator==(const TokenData& other) const = default;
};

} // namespace Orvo::Domain
