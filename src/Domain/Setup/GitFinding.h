#pragma once

#include "Domain/Setup/GitInstallation.h"
#include "Domain/Setup/GitProblem.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a search for git, or the user's choice of a git program, came to.
struct GitFinding {
    GitProblem problem = GitProblem::Missing;
    // Present when the problem is None or TooOld; absent for Missing and NotGit.
    std::optional<GitInstallation> git;

    // True exactly when the installation is usable.
    bool runs() const noexcept { return problem == GitProblem::None; }
    // The usable installation: git when the problem is None, otherwise absent.
    std::optional<GitInstallation> running() const { return runs() ? git : std::nullopt; }

    // "GitFinding { Problem = ..., Git = ..., Runs = ..., Running = ... }"
    QString toString() const;

    bool operator==(const GitFinding&) const = default;
};

size_t qHash(const GitFinding& finding, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
