#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountProvider.h"

#include <QList>

namespace Orvo::Domain::PublishAccounts {

// Some account is of that provider.
bool has(const QList<AccountInfo>& accounts, AccountProvider provider);

// GitHub, unless only GitLab accounts are signed in.
AccountProvider defaultProvider(const QList<AccountInfo>& accounts);

} // namespace Orvo::Domain::PublishAccounts
