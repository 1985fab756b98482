#pragma once

namespace Orvo::Infrastructure {

// Whether a file can be diffed normally.
enum class DiffSize {
    // Within the size limit: diff normally.
    Fits = 0,
    // Over the size limit: offer a bounded preview instead.
    Large = 1,
    // An object is not in the local repository (left on the remote by a partial clone).
    NotDownloaded = 2,
};

} // namespace Orvo::Infrastructure
