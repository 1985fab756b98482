#pragma once

#include <QString>

namespace Orvo::Domain {

// The hosting service of an account.
enum class AccountProvider {
    GitHub = 0,
    GitLab = 1,
};

// "GitHub", "GitLab", or the number of a value outside the enumeration.
QString accountProviderName(AccountProvider provider);

bool isDefined(AccountProvider provider) noexcept;

} // namespace Orvo::Domain
