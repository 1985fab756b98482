#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QString>
#include <QUrl>

namespace Orvo::Domain::AccountEndpoints {

// An absolute https address with a host and without user information, query or fragment.
bool isClean(const QUrl& url);

// The path of the account's transport origin without trailing "/" (the empty text for a root origin).
QString basePath(const AccountInfo& account);

// The address is clean and lies under the account's transport origin: the same host (ASCII form, ignoring
// case) and port, and a path that is the base path or continues it after a "/".
bool matches(const QUrl& url, const AccountInfo& account);

} // namespace Orvo::Domain::AccountEndpoints
