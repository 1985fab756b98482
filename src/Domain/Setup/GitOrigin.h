#pragma once

#include <QString>

namespace Orvo::Domain {

// Where a git program was found.
enum class GitOrigin {
    // A folder of the program search path.
    Path = 0,
    // One of the standard install folders.
    InstallFolder = 1,
    // A file the user picked.
    Chosen = 2,
};

QString gitOriginName(GitOrigin origin);

} // namespace Orvo::Domain
