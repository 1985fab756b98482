#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"

#include <QList>

namespace Orvo::Domain::RebaseOptions {

// The branches offered as rebase targets: the catalog's local branches, then all its remote branches, in catalog
// order.
QList<BranchInfo> onto(const BranchCatalog& catalog);

} // namespace Orvo::Domain::RebaseOptions
