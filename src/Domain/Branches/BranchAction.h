#pragma once

namespace Orvo::Domain {

// What a branch write does with its branch.
enum class BranchAction {
    Switch = 0,
    Create = 1,
    Delete = 2,
    Checkout = 3,
};

} // namespace Orvo::Domain
