#pragma once

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QString>

namespace Orvo::Infrastructure::OAuthErrorMessages {

// The sentence of an OAuth error code (compared exactly).
QString message(const QString& code);
// "GitHub answered " + code + ": " + the trimmed description (or "." without one), redacted.
QString details(const OAuthResponse& answer);

// The failure of an answer's error, with its details; of a bare code, without.
Domain::AccountException explain(const OAuthResponse& answer);
Domain::AccountException explain(const QString& code);
// A renewal GitHub refused: "This GitHub session cannot be renewed. Choose Add account in Settings to sign in
// again." with the answer's details.
Domain::AccountException explainRenewal(const OAuthResponse& answer);

// "This GitHub session cannot be renewed. Choose Add account in Settings to sign in again."
QString cannotRenew();

} // namespace Orvo::Infrastructure::OAuthErrorMessages
