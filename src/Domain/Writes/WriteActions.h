#pragma once

#include "Domain/Branches/BranchAction.h"
#include "Domain/Diff/PatchAction.h"
#include "Domain/Status/ResetMode.h"

namespace Orvo::Domain {

// What becomes of the recovery indexes a stopped write left: kept for review under another name, or deleted.
enum class RecoveryIndexAction { Keep = 0, Discard = 1 };

enum class RemoteTagAction { Push = 0, Delete = 1 };

enum class StashAction { Push = 0, Apply = 1, Drop = 2 };

enum class SyncAction { Fetch = 0, Pull = 1, Push = 2, SelectAccount = 3, ForcePush = 4 };

} // namespace Orvo::Domain
