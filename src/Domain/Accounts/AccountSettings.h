#pragma once

#include "Domain/Accounts/AccountInfo.h"

#include <QList>

namespace Orvo::Domain {

// What the platform's credential store can do for saved accounts.
enum class SecretStoreStatus {
    Available = 0,
    Unavailable = 1,
    Locked = 2,
    MemoryOnly = 3,
};

// What the account settings page shows.
struct AccountSettings {
    QList<AccountInfo> accounts;
    SecretStoreStatus vaultStatus = SecretStoreStatus::Available;

    bool operator==(const AccountSettings& other) const = default;
};

} // namespace Orvo::Domain
