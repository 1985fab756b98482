#pragma once

#include "Domain/Branches/BranchAction.h"
#include "Domain/Branches/BranchOperation.h"

#include <QString>

namespace Orvo::Domain {

// The enumerator's name, or the number of a value outside the enumeration.
QString branchActionName(BranchAction action);

// A branch write chosen in the branch picker.
struct BranchMove {
    BranchAction action = BranchAction::Switch;
    BranchOperation operation;

    QString toString() const;

    bool operator==(const BranchMove& other) const = default;
};

} // namespace Orvo::Domain
