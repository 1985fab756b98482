#pragma once

#include "Domain/Paths/GitPath.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Orvo::Domain {

// One row of the repository status: a path with git's two state characters (index side X and
// working-tree side Y, as in porcelain v2) and the flags that decide where the row is shown and
// what can be done with it. Untracked rows carry '?' on both sides, ignored rows '!'.
class FileStatus {
public:
    FileStatus() = default;
    FileStatus(GitPath path, QChar index, QChar worktree, std::optional<GitPath> originalPath = std::nullopt,
        bool isConflict = false, bool isSubmodule = false, bool isSubmoduleMoved = false,
        bool submoduleHasOwnChanges = false, bool workingTreeHasNoFile = false, bool submoduleIsCheckedOut = false)
        : path_(std::move(path))
        , index_(index)
        , worktree_(worktree)
        , originalPath_(std::move(originalPath))
        , isConflict_(isConflict)
        , isSubmodule_(isSubmodule)
        , isSubmoduleMoved_(isSubmoduleMoved)
        , submoduleHasOwnChanges_(submoduleHasOwnChanges)
        , workingTreeHasNoFile_(workingTreeHasNoFile)
        , submoduleIsCheckedOut_(submoduleIsCheckedOut)
    {
    }

    // The path as git's raw bytes, relative to the working tree.
    const GitPath& path() const noexcept { return path_; }
    QChar index() const noexcept { return index_; }
    QChar worktree() const noexcept { return worktree_; }
    // Source path of a rename or copy.
    const std::optional<GitPath>& originalPath() const noexcept { return originalPath_; }
    bool isConflict() const noexcept { return isConflict_; }
    bool isSubmodule() const noexcept { return isSubmodule_; }
    // The submodule's checked-out commit differs from the recorded one.
    bool isSubmoduleMoved() const noexcept { return isSubmoduleMoved_; }
    // The submodule has modified tracked files or untracked files of its own.
    bool submoduleHasOwnChanges() const noexcept { return submoduleHasOwnChanges_; }
    // No ordinary file for the path in the working tree (working-tree mode 000000 or 160000).
    bool workingTreeHasNoFile() const noexcept { return workingTreeHasNoFile_; }
    // The submodule's folder holds a ".git" entry.
    bool submoduleIsCheckedOut() const noexcept { return submoduleIsCheckedOut_; }

    FileStatus withPath(GitPath path) const;
    FileStatus withIndex(QChar index) const;
    FileStatus withWorktree(QChar worktree) const;
    FileStatus withOriginalPath(std::optional<GitPath> originalPath) const;
    FileStatus withIsConflict(bool value) const;
    FileStatus withIsSubmodule(bool value) const;
    FileStatus withIsSubmoduleMoved(bool value) const;
    FileStatus withSubmoduleHasOwnChanges(bool value) const;
    FileStatus withWorkingTreeHasNoFile(bool value) const;
    FileStatus withSubmoduleIsCheckedOut(bool value) const;

    bool isStaged() const noexcept;
    bool isUnstaged() const noexcept;
    bool isUntracked() const noexcept { return worktree_ == u'?'; }
    // Added with "git add --intent-to-add".
    bool isIntentToAdd() const noexcept { return index_ == u'.' && worktree_ == u'A'; }
    // Git lists a nested repository as an untracked folder ending in '/'.
    bool isRepositoryOfItsOwn() const noexcept;
    // Tracked and with a path that can be handed to git as text.
    bool hasHistory() const;
    bool canBlame() const;
    bool isWorkingTreeChange() const noexcept { return isUnstaged() && !isConflict_; }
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

private:
    GitPath path_;
    QChar index_ = u'.';
    QChar worktree_ = u'.';
    std::optional<GitPath> originalPath_;
    bool isConflict_ = false;
    bool isSubmodule_ = false;
    bool isSubmoduleMoved_ = false;
    bool submoduleHasOwnChanges_ = false;
    bool workingTreeHasNoFile_ = false;
    bool submoduleIsCheckedOut_ = false;
};

} // namespace Orvo::Domain
