#pragma once

#include "Domain/Accounts/AccountProvider.h"

#include <QString>
#include <QUrl>

namespace Orvo::Domain::AccountIdentity {

// "account-" and the lower-case hexadecimal SHA-256 of the provider's name, the API base and the provider's user
// id, one per line: the same account gets the same id on every machine, one user at two instances two ids.
QString stableId(AccountProvider provider, const QUrl& apiBase, const QString& providerUserId);

} // namespace Orvo::Domain::AccountIdentity
