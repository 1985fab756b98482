#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>

namespace Orvo::Domain {

// What the accounts file holds: the saved accounts in file order (tokens never among them).
struct AccountDocument {
    QList<AccountInfo> accounts;

    bool operator==(const AccountDocument&) const = default;
};

} // namespace Orvo::Domain
