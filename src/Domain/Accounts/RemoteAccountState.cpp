#include "Domain/Accounts/RemoteAccountState.h"

namespace Orvo::Domain {

bool RemoteAccountState::hasChoices() const
{
    qsizetype accounts = 0;
    for (const AccountChoice& choice : choices_) {
        if (choice.id() != AccountChoice::externalId())
            ++accounts;
    }
    return accounts > 1 || (selectedId_ == AccountChoice::externalId() && accounts == 1);
}

std::optional<AccountChoice> RemoteAccountState::saved() const
{
    for (const AccountChoice& choice : choices_) {
        if (choice.id() == selectedId_)
            return choice;
    }
    return std::nullopt;
}

} // namespace Orvo::Domain
