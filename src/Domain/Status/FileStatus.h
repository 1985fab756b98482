#pragma once

#include "Domain/Paths/GitPath.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One row of the repository status: a path with git's two state characters (index side X and
// working-tree side Y, as in porcelain v2) and the flags that decide where the row is shown and
// what can be done with it. Untracked rows carry '?' on both sides, ignored rows '!'.
struct FileStatus {
    // The path as git's raw bytes, relative to the working tree.
    GitPath path {};
    QChar index = u'.';
    QChar worktree = u'.';
    // Source path of a rename or copy.
    std::optional<GitPath> originalPath {};
    bool isConflict = false;
    bool isSubmodule = false;
    // The submodule's checked-out commit differs from the recorded one.
    bool isSubmoduleMoved = false;
    // The submodule has modified tracked files or untracked files of its own.
    bool submoduleHasOwnChanges = false;
    // No ordinary file for the path in the working tree (working-tree mode 000000 or 160000).
    bool workingTreeHasNoFile = false;
    // The submodule's folder holds a ".git" entry.
    bool submoduleIsCheckedOut = false;

    bool isStaged() const noexcept;
    bool isUnstaged() const noexcept;
    bool isUntracked() const noexcept { return worktree == u'?'; }
    // Added with "git add --intent-to-add".
    bool isIntentToAdd() const noexcept { return index == u'.' && worktree == u'A'; }
    // Git lists a nested repository as an untracked folder ending in '/'.
    bool isRepositoryOfItsOwn() const noexcept;
    // Tracked and with a path that can be handed to git as text.
    bool hasHistory() const;
    bool canBlame() const;
    bool isWorkingTreeChange() const noexcept { return isUnstaged() && !isConflict; }
    // The path, then the rename or copy source when there is one; what unstaging hands to git.
    QList<GitPath> paths() const;
    // What staging hands to git: for a rename or copy already in the index only the new path.
    QList<GitPath> stagePaths() const;
    // Tells rows apart across snapshots: an untracked and a tracked row of one path differ.
    std::pair<QString, bool> rowKey() const;

    // The same change on both sides of a pair of rows already matched by path.
    bool hasSameChange(const FileStatus& other) const;

    QString toString() const;

    bool operator==(const FileStatus& other) const = default;
};

} // namespace Orvo::Domain
