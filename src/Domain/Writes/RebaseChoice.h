#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <optional>

namespace Orvo::Domain {

// The user's choice of a rebase: the branch to rebase onto, and the branch to rebase.
struct RebaseChoice {
    std::optional<BranchInfo> onto;
    std::optional<BranchInfo> branch;

    // Both chosen, and not the same ref.
    bool isComplete() const { return onto && branch && onto->ref != branch->ref; }

    QString toString() const;

    bool operator==(const RebaseChoice& other) const = default;
};

} // namespace Orvo::Domain
