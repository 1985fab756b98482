/*
 * Answers questions about the offered choices by comparing their ids with the external id and the
 * selected one.
 */
#include "Domain/Accounts/RemoteAccountState.h"

namespace Orvo::Domain {

bool RemoteAccountState::hasChoices() const
{
    qsizetype accounts = 0;
    for (const AccountChoice& choice : choices) {
        if (choice.id != AccountChoice::externalId())
            ++accounts;
    }
    // One account that is already selected gives false; two accounts give true whatever is
    // selected.
    return accounts > 1 || (selectedId == AccountChoice::externalId() && accounts == 1);
}

std::optional<AccountChoice> RemoteAccountState::saved() const
{
    for (const AccountChoice& choice : choices) {
        if (choice.id == selectedId)
            return choice;
    }
    // Reached when no choice has the selected id, as with an empty list.
    return std::nullopt;
}

} // namespace Orvo::Domain
