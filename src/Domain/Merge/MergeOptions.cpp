/*
 * Collects the branches for both sides of a merge; from() extends the list of into(), so both
 * lists open with the same branches in the same order.
 */
#include "Domain/Merge/MergeOptions.h"

namespace Orvo::Domain {

QList<BranchInfo> MergeOptions::into(const BranchCatalog& catalog)
{
    QList<BranchInfo> branches;
    branches.reserve(catalog.local.size() + 1);
    if (catalog.current.has_value())
        branches.append(*catalog.current);
    branches.append(catalog.local);
    return branches;
}

QList<BranchInfo> MergeOptions::from(const BranchCatalog& catalog)
{
    QList<BranchInfo> branches = into(catalog);
    branches.append(catalog.remote());
    return branches;
}

} // namespace Orvo::Domain
