#pragma once

#include "Domain/Setup/GitVersionNumber.h"

#include <QString>

namespace Orvo::Infrastructure {

// Reads the version out of the line git prints for "--version".
class GitVersion {
public:
    GitVersion() = delete;

    // "git version 2.44.0", "git version 2.43.0.windows.1", "git version 2.45.1 (Vendor)" or
    // "git version 2.44.GIT" (patch 0). Throws RepositoryException InvalidGitVersion for any other
    // text.
    static Domain::GitVersionNumber parse(const QString& line);
};

} // namespace Orvo::Infrastructure
