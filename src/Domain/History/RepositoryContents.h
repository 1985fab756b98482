#pragma once

#include <QString>

namespace Orvo::Domain {

// What the repository holds, as the repository details show it.
struct RepositoryContents {
    // Refs under "refs/heads/".
    int localBranches = 0;
    // Non-symbolic refs under "refs/remotes/".
    int remoteBranches = 0;
    // Refs under "refs/tags/".
    int tags = 0;
    int stashes = 0;
    // Declared submodules present as gitlinks in the index.
    int submodules = 0;
    // Files of HEAD's tree whose filter is LFS; 0 when not counted.
    int lfsFiles = 0;
    // Bytes of all files in the common git directory.
    qint64 gitSize = 0;
    bool isShallow = false;
    // Linked worktrees besides the main one.
    int worktrees = 0;

    QString toString() const;

    bool operator==(const RepositoryContents& other) const = default;
};

} // namespace Orvo::Domain
