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

// The accounts file could not be read, or is not valid.
QString settingsUnreadable();
// The accounts file or its lock file could not be written.
QString settingsUnsaved();
// The account asked for is no longer in the list.
QString accountRemoved();
// The keyring failed while reading a token.
QString credentialStoreUnavailable();
// No token is stored for the account.
QString credentialMissing();
// The stored token is not readable, or its access token is not usable.
QString credentialUnreadable();
// The keyring failed while saving a token.
QString credentialNotSaved();
// A renewed token belongs to someone other than the account.
QString renewedIdentityDiffers();
// A sign-in to be saved while the platform's credential store cannot keep it.
QString storageRequired();
// A sign-in for this run only of an account that is saved.
QString savedAccountReconnect();
// The provider names someone other than the account.
QString identityDiffers();
// The keyring failed while deleting a removed account's token.
QString removalBlocked();
// A credential asked for an address outside the account's endpoint.
QString destinationMismatch();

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
