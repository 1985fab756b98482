#pragma once

#include "Domain/Setup/GitVersionNumber.h"

#include <QString>

namespace Orvo::Infrastructure {

// The oldest git the client supports, and its enforcement.
class GitVersionPolicy {
public:
    GitVersionPolicy() = delete;

    // The one minimum, shared by snapshot reads and the search for git.
    static constexpr Domain::GitVersionNumber MinimumVersion = Domain::minimumGitVersion;

    static bool isSupported(const Domain::GitVersionNumber& version) { return version >= MinimumVersion; }

    // Parses the "--version" line and returns the version when it is supported. Throws
    // RepositoryException InvalidGitVersion for an unreadable line and GitTooOld for an older git.
    static Domain::GitVersionNumber require(const QString& line);
};

} // namespace Orvo::Infrastructure
