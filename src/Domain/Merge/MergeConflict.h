#pragma once

#include "Domain/Status/FileStatus.h"

#include <optional>

namespace Orvo::Domain {

// One conflicted path of a stopped merge, rebase, cherry-pick or revert. The row's index letter is
// git's "ours" side (mine), its working-tree letter git's "theirs" side.
class MergeConflict {
public:
    MergeConflict() = default;
    MergeConflict(FileStatus file, std::optional<int> blocks)
        : file_(std::move(file))
        , blocks_(blocks)
    {
    }

    // The status row of the conflicted path.
    const FileStatus& file() const noexcept { return file_; }
    // Conflict blocks left in the working file; absent when they were not counted.
    const std::optional<int>& blocks() const noexcept { return blocks_; }

    MergeConflict withFile(FileStatus file) const { return MergeConflict(std::move(file), blocks_); }
    MergeConflict withBlocks(std::optional<int> blocks) const { return MergeConflict(file_, blocks); }

    bool deletedByMine() const noexcept { return file_.index == u'D'; }
    bool deletedByTheirs() const noexcept { return file_.worktree == u'D'; }
    // Mine deleted the file, or only theirs added it.
    bool missingOnMine() const noexcept;
    // Theirs deleted the file, or only mine added it.
    bool missingOnTheirs() const noexcept;
    bool isDeletion() const noexcept { return missingOnMine() || missingOnTheirs(); }
    bool canMarkResolved() const noexcept { return !blocks_ || *blocks_ == 0; }
    // The path can be named to git as text.
    bool takesSides() const { return file_.path.isDisplayable(); }
    bool takesMergeTool() const noexcept { return !isDeletion() && !file_.isSubmodule; }

    // One side deleted the file (git's index letter or working-tree letter is 'D').
    static bool deletesOnASide(const FileStatus& row) noexcept { return row.index == u'D' || row.worktree == u'D'; }

    QString toString() const;

    bool operator==(const MergeConflict& other) const = default;

private:
    FileStatus file_;
    std::optional<int> blocks_;
};

} // namespace Orvo::Domain
