#pragma once

#include "Domain/Accounts/AccountSettings.h"

#include <QString>

#include <optional>

namespace Orvo::Application {

// How one account operation of the settings window ended: the accounts read afterwards (none when it failed) and
// the sentence for the page's status line.
struct AccountOutcome {
    std::optional<Domain::AccountSettings> settings;
    QString status;
    // The operation completed.
    bool succeeded = false;
    // An account was just added.
    bool signedIn = false;
    // An account was just removed.
    bool removed = false;

    // An outcome without settings that only says what went wrong.
    static AccountOutcome failure(QString status);

    bool operator==(const AccountOutcome& other) const = default;
};

} // namespace Orvo::Application
