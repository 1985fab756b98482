#pragma once

#include "Domain/Status/FileStatus.h"

#include <optional>

namespace Orvo::Domain {

// One conflicted path of a stopped merge, rebase, cherry-pick or revert. The row's index letter is
// git's "ours" side (mine), its working-tree letter git's "theirs" side.
struct MergeConflict {

    // The status row of the conflicted path.
    FileStatus file;
    // Conflict blocks left in the working file; absent when they were not counted.
    std::optional<int> blocks;

    bool deletedByMine() const noexcept { return file.index == u'D'; }
    bool deletedByTheirs() const noexcept { return file.worktree == u'D'; }
    // Mine deleted the file, or only theirs added it.
    bool missingOnMine() const noexcept;
    // Theirs deleted the file, or only mine added it.
    bool missingOnTheirs() const noexcept;
    bool isDeletion() const noexcept { return missingOnMine() || missingOnTheirs(); }
    bool canMarkResolved() const noexcept { return !blocks || *blocks == 0; }
    // The path can be named to git as text.
    bool takesSides() const { return file.path.isDisplayable(); }
    bool takesMergeTool() const noexcept { return !isDeletion() && !file.isSubmodule; }

    // One side deleted the file (git's index letter or working-tree letter is 'D').
    static bool deletesOnASide(const FileStatus& row) noexcept { return row.index == u'D' || row.worktree == u'D'; }

    QString toString() const;

    bool operator==(const MergeConflict& other) const = default;
};

} // namespace Orvo::Domain
