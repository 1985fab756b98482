#pragma once

#include "Domain/Naming/GitIdentity.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::CoAuthorChoices {

// The people offered in the co-author picker: one entry per e-mail address (ignoring case), the most frequent
// first (ties in order of first appearance), without the user and without identities that cannot be written
// as a trailer.
QList<GitIdentity> rank(const QList<GitIdentity>& identities, const std::optional<GitIdentity>& own);

// The picker's matches for the typed text: when it reads as "Name <email>", the known entries of that person,
// or that new person alone; otherwise the entries whose name or address contains the trimmed text ignoring case.
QList<GitIdentity> find(const QList<GitIdentity>& identities, QStringView typed);

} // namespace Orvo::Domain::CoAuthorChoices
