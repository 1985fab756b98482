#pragma once

#include <QStringList>

namespace Orvo::Domain {

// One settled batch of changes of the open repository: the changed paths relative to its root ("/" separated), or,
// when reconcile is set, a request to read the whole repository again (the paths are then empty).
struct RepositoryChange {
    QStringList paths;
    bool reconcile = false;

    bool operator==(const RepositoryChange& other) const = default;
};

} // namespace Orvo::Domain
