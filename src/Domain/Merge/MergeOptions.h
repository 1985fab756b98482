#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"

#include <QList>

namespace Orvo::Domain {

// The branches the merge dialog offers on each side.
class MergeOptions {
public:
    MergeOptions() = delete;

    // The current branch first (when there is one), then the local branches in the catalog's order.
    static QList<BranchInfo> into(const BranchCatalog& catalog);
    // The receiving choices, then every remote branch of the catalog.
    static QList<BranchInfo> from(const BranchCatalog& catalog);
};

} // namespace Orvo::Domain
