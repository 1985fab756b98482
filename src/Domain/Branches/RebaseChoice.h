#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <optional>

namespace Orvo::Domain {

// What the user chose in the rebase dialog: the branch to rebase and the branch it goes onto.
struct RebaseChoice {

    std::optional<BranchInfo> onto;
    std::optional<BranchInfo> branch;

    // Both branches are chosen and their references differ.
    bool isComplete() const { return onto && branch && onto->ref != branch->ref; }

    bool operator==(const RebaseChoice& other) const = default;
};

} // namespace Orvo::Domain
