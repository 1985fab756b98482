#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountSettings.h"
#include "Domain/Accounts/DeviceLoginProgress.h"

#include <QString>

namespace Orvo::Domain::AccountText {

// The user name, " · ", and the transport origin cut after its authority: scheme, "://", host and a port
// other than the scheme's default (never user information or a path).
QString display(const AccountInfo& account);

// The account line of a remote that exactly one account fits while nothing is saved.
QString remoteUsesOnlyMatch(const AccountInfo& account);

QString connected(const AccountInfo& account);
QString verified(const AccountInfo& account);

// The state of the credential store.
QString vault(SecretStoreStatus status);

// The progress of a device login.
QString deviceLogin(DeviceLoginState state);

} // namespace Orvo::Domain::AccountText

namespace Orvo::Domain::AccountFailureText {

// The refusal to add an account beyond the most the account list keeps.
QString tooMany(int limit);

} // namespace Orvo::Domain::AccountFailureText

namespace Orvo::Domain::ProviderText {

// A provider created a hosted repository but answered without a usable address.
QString addressUnreadable(const QString& provider);

} // namespace Orvo::Domain::ProviderText

namespace Orvo::Domain::SignInText {

// "GitHub answered 400." or "GitHub answered 400: bad request"; the caller trims the detail and redacts the
// sentence.
QString answer(int status, const QString& detail);
// The same for an OAuth error code: "GitHub answered access_denied." or "GitHub answered access_denied: …".
QString answer(const QString& code, const QString& detail);

} // namespace Orvo::Domain::SignInText
