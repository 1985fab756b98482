#pragma once

namespace Orvo::Domain {

// How a resolved file was resolved, told from the user's point of view.
enum class ResolvedKind {
    // The staged result still holds conflict markers.
    Markers = 0,
    // The result is the user's own side.
    Yours = 1,
    // The result is the other side.
    Other = 2,
    // The result is neither side.
    Edited = 3,
    // Git merged the file without a conflict.
    Automatic = 4,
};

} // namespace Orvo::Domain
