#pragma once

#include "Domain/Accounts/AccountChoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The credential choices offered for a repository's remote, the chosen one and the account line.
class RemoteAccountState {
public:
    RemoteAccountState() = default;
    RemoteAccountState(QList<AccountChoice> choices, QString selectedId, QString message)
        : choices_(std::move(choices))
        , selectedId_(std::move(selectedId))
        , message_(std::move(message))
    {
    }

    const QList<AccountChoice>& choices() const noexcept { return choices_; }
    // The chosen account id, or "external".
    const QString& selectedId() const noexcept { return selectedId_; }
    const QString& message() const noexcept { return message_; }

    // There is something to switch to: more than one account choice, or the external choice is selected while
    // one account could be.
    bool hasChoices() const;
    // The selected choice.
    std::optional<AccountChoice> saved() const;

    bool operator==(const RemoteAccountState& other) const = default;

private:
    QList<AccountChoice> choices_;
    QString selectedId_;
    QString message_;
};

} // namespace Orvo::Domain
