#pragma once

#include <QString>

namespace Orvo::Domain {

// How a write ended.
enum class GitWriteOutcome {
    Succeeded = 0,
    // Refused, or failed before or without changing the repository.
    Rejected = 1,
    Cancelled = 2,
    // Something may have changed; the user must review.
    Uncertain = 3,
    // Git stopped with conflicts to resolve.
    NeedsResolution = 4,
};

// The enumerator's name, for text forms.
QString gitWriteOutcomeName(GitWriteOutcome outcome);

} // namespace Orvo::Domain
