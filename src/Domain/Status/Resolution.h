#pragma once

#include <QString>

namespace Orvo::Domain {

// How a resolved file relates to git's two conflict stages.
enum class Resolution {
    // Git merged the file without a conflict.
    Automatic = 0,
    // The result equals git's "ours" version.
    Mine = 1,
    // The result equals git's "theirs" version.
    Theirs = 2,
    // The result is neither side.
    Edited = 3,
};

// The enumerator's name, for text forms.
QString resolutionName(Resolution resolution);

} // namespace Orvo::Domain
