#pragma once

#include "Domain/Naming/GitIdentity.h"

#include <QString>

namespace Orvo::Domain {

// One person of the repository details, as git's shortlog reports them.
struct Contributor {
    // The name and e-mail after the mailmap.
    GitIdentity identity;
    // Commits by that identity reachable from HEAD.
    int commits = 0;

    QString toString() const;

    bool operator==(const Contributor& other) const = default;
};

} // namespace Orvo::Domain
