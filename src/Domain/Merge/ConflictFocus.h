#pragma once

#include "Domain/Merge/MergeFiles.h"
#include "Domain/Paths/GitPath.h"

#include <optional>
#include <utility>

namespace Orvo::Domain::ConflictFocus {

// Which entry stays selected when the conflict lists are rebuilt: at most one of the two is present. A resolved
// file that is still listed stays selected; otherwise the selected conflict, or the file just reopened, or the
// first conflict; without conflicts the first resolved file that still has markers.
std::pair<std::optional<MergeConflict>, std::optional<MergeResolved>> select(
    const MergeFiles& files, const std::optional<GitPath>& conflict, const std::optional<GitPath>& resolved);

} // namespace Orvo::Domain::ConflictFocus
