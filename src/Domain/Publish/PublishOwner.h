#pragma once

#include <QString>

namespace Orvo::Domain {

// An owner a hosted repository can be created under: the signed-in user or one of their organisations.
struct PublishOwner {
    // The owner's identifier at the provider; the user name for the account's own user.
    QString id;
    QString display;
    // The signed-in account's own user.
    bool isAccount = false;

    // The shown name.
    QString toString() const { return display; }

    bool operator==(const PublishOwner& other) const = default;
};

} // namespace Orvo::Domain
