#pragma once

#include "Domain/Diff/PatchAction.h"
#include "Domain/Status/ResetMode.h"

namespace Orvo::Domain {

// What a branch write does with its branch.
enum class BranchAction { Switch = 0, Create = 1, Delete = 2, Checkout = 3 };

enum class RemoteTagAction { Push = 0, Delete = 1 };

enum class StashAction { Push = 0, Apply = 1, Drop = 2 };

enum class SyncAction { Fetch = 0, Pull = 1, Push = 2, SelectAccount = 3, ForcePush = 4 };

} // namespace Orvo::Domain
