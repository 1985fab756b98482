#pragma once

#include "Domain/Accounts/AccountChoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The credential choices offered for a repository's remote, the chosen one and the account line.
struct RemoteAccountState {
    QList<AccountChoice> choices;
    // The chosen account id, or "external".
    QString selectedId;
    QString message;

    // There is something to switch to: more than one account choice, or the external choice is selected while
    // one account could be.
    bool hasChoices() const;
    // The selected choice.
    std::optional<AccountChoice> saved() const;

    bool operator==(const RemoteAccountState& other) const = default;
};

} // namespace Orvo::Domain
