#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What probing a folder found.
enum class RepositoryLinkStatus {
    Unknown = 0,
    Valid = 1,
    Missing = 2,
    NotRepository = 3,
    Untrusted = 4,
    NeedsNewerGit = 5,
    Bare = 6,
    // The folder is a repository's git directory.
    GitDirectory = 7,
};

// The result of probing a folder; only a valid probe carries the branch, remote address and root.
struct RepositoryProbe {
    RepositoryLinkStatus status = RepositoryLinkStatus::Unknown;
    // The checked-out branch.
    std::optional<QString> branch;
    // The remote address with credentials removed.
    std::optional<QString> remoteUrl;
    // The folder's full path.
    std::optional<QString> root;

    bool operator==(const RepositoryProbe& other) const = default;
};

} // namespace Orvo::Domain
