#pragma once

#include <QString>

namespace Orvo::Domain {

// What a search for git, or the user's choice of a git program, came to.
enum class GitProblem {
    // A usable git.
    None = 0,
    // No git was found.
    Missing = 1,
    // A git was found, but it is older than the oldest supported version.
    TooOld = 2,
    // The chosen file is not git, does not run, or does not print a readable version.
    NotGit = 3,
};

QString gitProblemName(GitProblem problem);

} // namespace Orvo::Domain
