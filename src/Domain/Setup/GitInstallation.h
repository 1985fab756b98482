#pragma once

#include "Domain/Setup/GitOrigin.h"
#include "Domain/Setup/GitVersionNumber.h"

#include <QString>

namespace Orvo::Domain {

// One git program: which file it is, which version it reported and where it was found.
struct GitInstallation {
    // Full path of the git program.
    QString path;
    GitVersionNumber version;
    GitOrigin origin = GitOrigin::Path;

    // "GitInstallation { Path = ..., Version = ..., Origin = ... }"
    QString toString() const;

    // Paths compare ordinally: a path that differs only in letter case is another file.
    bool operator==(const GitInstallation&) const = default;
};

size_t qHash(const GitInstallation& installation, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
