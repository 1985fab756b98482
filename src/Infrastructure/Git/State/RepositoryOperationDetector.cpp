/*
 * Checks git's marker folders, root refs and files one after another and returns at the first
 * match, so the order of the checks decides when several markers exist at once.
 */
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

using Domain::RepositoryOperation;

namespace {

bool isFolder(const QDir& gitDirectory, const QString& name)
{
    return QFileInfo(gitDirectory.filePath(name)).isDir();
}

// Anything that exists and is no folder counts. QFileInfo follows links, so a dangling link counts
// as missing.
bool isFile(const QDir& gitDirectory, const QString& name)
{
    const QFileInfo info(gitDirectory.filePath(name));
    return info.exists() && !info.isDir();
}

} // namespace

RepositoryOperation RepositoryOperationDetector::detect(const QString& gitDirectory, const RootRefs& rootRefs)
{
    const QDir folder(gitDirectory);
    // Rebase comes first because a rebase stopped on a conflict can leave CHERRY_PICK_HEAD too,
    // and would otherwise be reported as a cherry-pick.
    if (isFolder(folder, QStringLiteral("rebase-merge")))
        return RepositoryOperation::Rebase;
    if (isFolder(folder, QStringLiteral("rebase-apply")))
        return isFile(folder, QStringLiteral("rebase-apply/applying")) ? RepositoryOperation::ApplyMailbox
                                                                       : RepositoryOperation::Rebase;
    // A cherry-pick or revert of several commits can have this folder beside its root ref, and is
    // then reported as Sequencer.
    if (isFolder(folder, QStringLiteral("sequencer")))
        return RepositoryOperation::Sequencer;
    if (rootRefs.contains(QStringLiteral("CHERRY_PICK_HEAD")))
        return RepositoryOperation::CherryPick;
    if (rootRefs.contains(QStringLiteral("REVERT_HEAD")))
        return RepositoryOperation::Revert;
    if (isFile(folder, QStringLiteral("MERGE_HEAD")))
        return RepositoryOperation::Merge;
    if (isFile(folder, QStringLiteral("BISECT_START")))
        return RepositoryOperation::Bisect;
    return RepositoryOperation::None;
}

} // namespace Orvo::Infrastructure
