/*
 * Reduces the selected rows to those that can be discarded and counts how many are untracked. The
 * counts and paths are worked out from files on each call, so they follow any change to it; rows
 * put into files directly skip the filtering in from.
 */
#include "Domain/Status/DiscardSet.h"

#include "Domain/Common/RecordText.h"

#include <QSet>

namespace Orvo::Domain {

DiscardSet DiscardSet::from(const QList<FileStatus>& selected)
{
    QList<FileStatus> kept;
    QSet<QByteArray> seen;
    for (const FileStatus& row : selected) {
        // Conflicts are skipped before the path is recorded, so a conflicted row does not push out
        // a later row of the same path.
        if (row.isConflict)
            continue;
        if (seen.contains(row.path.bytes()))
            continue;
        seen.insert(row.path.bytes());
        kept.append(row);
    }
    return DiscardSet { .files = std::move(kept) };
}

QList<GitPath> DiscardSet::paths() const
{
    QList<GitPath> result;
    result.reserve(files.size());
    for (const FileStatus& row : files)
        result.append(row.path);
    return result;
}

int DiscardSet::untrackedCount() const
{
    int count = 0;
    for (const FileStatus& row : files) {
        // With rows '?', intent to add and 'M' on the working-tree side, this gives 2, which
        // leaves trackedCount at 1.
        if (row.worktree == u'?' || row.isIntentToAdd())
            ++count;
    }
    return count;
}

QString DiscardSet::toString() const
{
    QStringList pathTexts;
    for (const GitPath& path : paths())
        pathTexts.append(path.toString());
    return RecordText(QStringLiteral("DiscardSet"))
        .add("Files", files)
        .add("IsEmpty", isEmpty())
        .add("Paths", pathTexts)
        .add("UntrackedCount", untrackedCount())
        .add("TrackedCount", trackedCount())
        .text();
}

} // namespace Orvo::Domain
