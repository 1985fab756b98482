/*
 * Names the providers and tells known values from other numbers cast to the enumeration.
 */
#include "Domain/Accounts/AccountProvider.h"

namespace Orvo::Domain {

QString accountProviderName(AccountProvider provider)
{
    switch (provider) {
    case AccountProvider::GitHub: return QStringLiteral("GitHub");
    case AccountProvider::GitLab: return QStringLiteral("GitLab");
    }
    // Reached only by a value without an enumerator: 7 gives "7".
    return QString::number(static_cast<int>(provider));
}

bool isDefined(AccountProvider provider) noexcept
{
    return provider == AccountProvider::GitHub || provider == AccountProvider::GitLab;
}

} // namespace Orvo::Domain
