/*
 * Picks the untracked rows whose paths collide with paths about to be written. The written paths
 * and their parent folders are put into two hash sets first, so a row needs only lookups of its
 * own path and its own parents.
 */
#include "Domain/Status/OverwrittenUntracked.h"

#include <QSet>

namespace Orvo::Domain {

QList<GitPath> OverwrittenUntracked::of(const QList<FileStatus>& rows, const QList<GitPath>& written)
{
    QSet<QByteArray> writtenPaths;
    QSet<QByteArray> writtenFolders;
    for (const GitPath& path : written) {
        writtenPaths.insert(path.bytes());
        for (const QByteArray& folder : folders(path.bytes()))
            writtenFolders.insert(folder);
    }

    QList<GitPath> result;
    for (const FileStatus& row : rows) {
        if (row.worktree != u'?')
            continue;
        const QByteArray& bytes = row.path.bytes();
        bool hit = writtenPaths.contains(bytes) || writtenFolders.contains(bytes);
        if (!hit) {
            // Catches a file inside a folder that gets replaced: with "x" written, untracked "x/y"
            // has the prefix "x" and is a hit.
            for (const QByteArray& folder : folders(bytes)) {
                if (writtenPaths.contains(folder)) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit)
            result.append(row.path);
    }
    return result;
}

QList<QByteArray> OverwrittenUntracked::folders(QByteArrayView path)
{
    // A path without '/' gives an empty list, as the path itself is not added.
    QList<QByteArray> result;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (path[at] == '/')
            result.append(path.first(at).toByteArray());
    }
    return result;
}

} // namespace Orvo::Domain
