/*
 * Checks a stored account against itself: the id and the API base are derived again from the other
 * fields and compared with the saved values. A mismatch gives false and does not say which check
 * failed.
 */
#include "Domain/Accounts/AccountInfoValidator.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/AccountIdentity.h"
#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/PlainNames.h"

namespace Orvo::Domain::AccountInfoValidator {

namespace {

bool sameAddress(const QUrl& left, const QUrl& right)
{
    return AbsoluteUri::text(left) == AbsoluteUri::text(right);
}

} // namespace

bool valid(const AccountInfo& account)
{
    // AccountJson::read casts the provider from a plain number, so a value outside the enumeration
    // can arrive here.
    if (!account.isPersistent || !isDefined(account.provider))
        return false;
    if (!AccountEndpoints::isClean(account.apiBaseUri) || !AccountEndpoints::isClean(account.transportOrigin))
        return false;
    if (account.id != AccountIdentity::stableId(account.provider, account.apiBaseUri, account.providerUserId))
        return false;
    if (account.provider == AccountProvider::GitLab) {
        try {
            // An origin with the path "/git" expects an API base with the path "/git/api/v4/".
            const QUrl expected = AccountMapping::gitLabApiBase(AbsoluteUri::text(account.transportOrigin));
            if (!sameAddress(expected, account.apiBaseUri))
                return false;
        } catch (const ArgumentException&) {
            // An origin that gitLabApiBase refuses makes the row invalid; the exception does not
            // reach the caller.
            return false;
        }
    } else if (!sameAddress(account.apiBaseUri, AccountMapping::gitHubApiBase())
        || !sameAddress(account.transportOrigin, AccountMapping::gitHubWebOrigin())) {
        // GitHub has one fixed pair of addresses, so both must equal the constants.
        return false;
    }
    return PlainNames::isValid(account.userName, 200);
}

} // namespace Orvo::Domain::AccountInfoValidator
