#pragma once

namespace Orvo::Domain {

// What the lines of a file diff are.
enum class DiffContentKind {
    // A complete text diff.
    Text = 0,
    // The file is binary; no lines.
    Binary = 1,
    // The diff exceeded a size limit; the lines, if any, are a bounded preview.
    Limited = 2,
    // The content could not be shown; the message says why.
    Unavailable = 3,
};

} // namespace Orvo::Domain
