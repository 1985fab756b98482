#include "Domain/Status/FileStatus.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

FileStatus FileStatus::withPath(GitPath path) const
{
    FileStatus copy = *this;
    copy.path_ = std::move(path);
    return copy;
}

FileStatus FileStatus::withIndex(QChar index) const
{
    FileStatus copy = *this;
    copy.index_ = index;
    return copy;
}

FileStatus FileStatus::withWorktree(QChar worktree) const
{
    FileStatus copy = *this;
    copy.worktree_ = worktree;
    return copy;
}

FileStatus FileStatus::withOriginalPath(std::optional<GitPath> originalPath) const
{
    FileStatus copy = *this;
    copy.originalPath_ = std::move(originalPath);
    return copy;
}

FileStatus FileStatus::withIsConflict(bool value) const
{
    FileStatus copy = *this;
    copy.isConflict_ = value;
    return copy;
}

FileStatus FileStatus::withIsSubmodule(bool value) const
{
    FileStatus copy = *this;
    copy.isSubmodule_ = value;
    return copy;
}

FileStatus FileStatus::withIsSubmoduleMoved(bool value) const
{
    FileStatus copy = *this;
    copy.isSubmoduleMoved_ = value;
    return copy;
}

FileStatus FileStatus::withSubmoduleHasOwnChanges(bool value) const
{
    FileStatus copy = *this;
    copy.submoduleHasOwnChanges_ = value;
    return copy;
}

FileStatus FileStatus::withWorkingTreeHasNoFile(bool value) const
{
    FileStatus copy = *this;
    copy.workingTreeHasNoFile_ = value;
    return copy;
}

FileStatus FileStatus::withSubmoduleIsCheckedOut(bool value) const
{
    FileStatus copy = *this;
    copy.submoduleIsCheckedOut_ = value;
    return copy;
}

bool FileStatus::isStaged() const noexcept
{
    return !isConflict_ && index_ != u'.' && index_ != u'?' && index_ != u'!';
}

bool FileStatus::isUnstaged() const noexcept
{
    return isConflict_ || (worktree_ != u'.' && worktree_ != u'!');
}

bool FileStatus::isRepositoryOfItsOwn() const noexcept
{
    return worktree_ == u'?' && path_.bytes().endsWith('/');
}

bool FileStatus::hasHistory() const
{
    return worktree_ != u'?' && path_.isDisplayable();
}

bool FileStatus::canBlame() const
{
    return hasHistory() && index_ != u'D' && worktree_ != u'D' && !workingTreeHasNoFile_;
}

QList<GitPath> FileStatus::paths() const
{
    if (originalPath_)
        return { path_, *originalPath_ };
    return { path_ };
}

QList<GitPath> FileStatus::stagePaths() const
{
    if (index_ == u'C' || index_ == u'R')
        return { path_ };
    return paths();
}

std::pair<QString, bool> FileStatus::rowKey() const
{
    return { path_.key(), worktree_ == u'?' };
}

bool FileStatus::hasSameChange(const FileStatus& other) const
{
    const bool sameSource = originalPath_.has_value() == other.originalPath_.has_value()
        && (!originalPath_ || originalPath_->isSame(*other.originalPath_));
    return index_ == other.index_ && worktree_ == other.worktree_ && isConflict_ == other.isConflict_
        && isSubmodule_ == other.isSubmodule_ && submoduleIsCheckedOut_ == other.submoduleIsCheckedOut_ && sameSource;
}

QString FileStatus::toString() const
{
    QStringList pathKeys;
    for (const GitPath& path : paths())
        pathKeys.append(path.toString());
    QStringList stageKeys;
    for (const GitPath& path : stagePaths())
        stageKeys.append(path.toString());
    const auto key = rowKey();
    return RecordText(QStringLiteral("FileStatus"))
        .add("Path", path_)
        .add("Index", index_)
        .add("Worktree", worktree_)
        .add("OriginalPath", originalPath_)
        .add("IsConflict", isConflict_)
        .add("IsSubmodule", isSubmodule_)
        .add("IsSubmoduleMoved", isSubmoduleMoved_)
        .add("SubmoduleHasOwnChanges", submoduleHasOwnChanges_)
        .add("WorkingTreeHasNoFile", workingTreeHasNoFile_)
        .add("SubmoduleIsCheckedOut", submoduleIsCheckedOut_)
        .add("IsStaged", isStaged())
        .add("IsUnstaged", isUnstaged())
        .add("IsUntracked", isUntracked())
        .add("IsIntentToAdd", isIntentToAdd())
        .add("IsRepositoryOfItsOwn", isRepositoryOfItsOwn())
        .add("HasHistory", hasHistory())
        .add("CanBlame", canBlame())
        .add("IsWorkingTreeChange", isWorkingTreeChange())
        .add("Paths", pathKeys)
        .add("StagePaths", stageKeys)
        .add("RowKey", QStringLiteral("(%1, %2)").arg(key.first, key.second ? u"True" : u"False"))
        .text();
}

} // namespace Orvo::Domain
