#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Publish/PublishOwner.h"

#include <QList>

#include <optional>

namespace Orvo::Domain::PublishOwners {

// The account's own user as the only owner; empty without an account.
QList<PublishOwner> forAccount(const std::optional<AccountInfo>& account);

// The first owner, then the further owners that are organisations, one per id (the first kept), sorted by their
// shown name ignoring case. An empty owner list stays empty.
QList<PublishOwner> with(const QList<PublishOwner>& owners, const QList<PublishOwner>& further);

// Not the account's own user, and with an id.
bool isOrganization(const PublishOwner& owner);

} // namespace Orvo::Domain::PublishOwners
