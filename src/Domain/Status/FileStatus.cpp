/*
 * Answers what can be done with a status row by reading its two state characters and its flags.
 * The methods build on one another: canBlame needs hasHistory, and stagePaths falls back to paths.
 * Nothing is cached, so the answers follow the fields.
 */
#include "Domain/Status/FileStatus.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

bool FileStatus::isStaged() const noexcept
{
    // A row can be staged and unstaged at once: 'M' on both sides passes both tests. A conflict
    // counts only as unstaged.
    return !isConflict && index != u'.' && index != u'?' && index != u'!';
}

bool FileStatus::isUnstaged() const noexcept
{
    // '?' is not excluded, so untracked rows count as unstaged.
    return isConflict || (worktree != u'.' && worktree != u'!');
}

bool FileStatus::isRepositoryOfItsOwn() const noexcept
{
    return worktree == u'?' && path.bytes().endsWith('/');
}

bool FileStatus::hasHistory() const
{
    return worktree != u'?' && path.isDisplayable();
}

bool FileStatus::canBlame() const
{
    // Blame needs a file to read, so a deletion on either side rules it out, as does a path
    // without an ordinary file.
    return hasHistory() && index != u'D' && worktree != u'D' && !workingTreeHasNoFile;
}

QList<GitPath> FileStatus::paths() const
{
    if (originalPath)
        return { path, *originalPath };
    return { path };
}

QList<GitPath> FileStatus::stagePaths() const
{
    // The index already lacks a renamed file's old path, so git add could fail on it; a copy's
    // source may hold changes of its own. A rename seen only on the working-tree side still hands
    // over both paths.
    if (index == u'C' || index == u'R')
        return { path };
    return paths();
}

std::pair<QString, bool> FileStatus::rowKey() const
{
    // After "git rm --cached" one path can have a deleted row and an untracked row; the flag keeps
    // their keys apart.
    return { path.key(), worktree == u'?' };
}

bool FileStatus::hasSameChange(const FileStatus& other) const
{
    // The presence check comes first, so both sources exist when isSame reads them; two absent
    // sources count as equal.
    const bool sameSource = originalPath.has_value() == other.originalPath.has_value()
        && (!originalPath || originalPath->isSame(*other.originalPath));
    return index == other.index && worktree == other.worktree && isConflict == other.isConflict
        && isSubmodule == other.isSubmodule && submoduleIsCheckedOut == other.submoduleIsCheckedOut && sameSource;
}

QString FileStatus::toString() const
{
    QStringList pathKeys;
    for (const GitPath& item : paths())
        pathKeys.append(item.toString());
    QStringList stageKeys;
    for (const GitPath& item : stagePaths())
        stageKeys.append(item.toString());
    const auto key = rowKey();
    return RecordText(QStringLiteral("FileStatus"))
        .add("Path", path)
        .add("Index", index)
        .add("Worktree", worktree)
        .add("OriginalPath", originalPath)
        .add("IsConflict", isConflict)
        .add("IsSubmodule", isSubmodule)
        .add("IsSubmoduleMoved", isSubmoduleMoved)
        .add("SubmoduleHasOwnChanges", submoduleHasOwnChanges)
        .add("WorkingTreeHasNoFile", workingTreeHasNoFile)
        .add("SubmoduleIsCheckedOut", submoduleIsCheckedOut)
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
