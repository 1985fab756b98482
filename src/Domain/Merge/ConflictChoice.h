#pragma once

namespace Orvo::Domain {

// What replaces one conflict block when it is resolved.
enum class ConflictChoice {
    // The first side (git's "ours" section).
    Mine = 0,
    // The second side (git's "theirs" section).
    Theirs = 1,
    // The first side followed by the second.
    Both = 2,
};

} // namespace Orvo::Domain
