/*
 * Builds the conflicted and the resolved file list of a running operation from one repository
 * snapshot. Conflicted status rows are joined by path key with their counts of open blocks. The
 * resolved list starts from the recorded resolutions, takes in the matching staged rows, and is
 * then filled up with staged rows that no record names. Both lists are sorted last, so the order
 * of the snapshot's own lists matters only for duplicates and ties.
 */
#include "Domain/Merge/MergeFiles.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Orvo::Domain {

namespace {

bool resolvesConflicts(RepositoryOperation operation)
{
    return operation == RepositoryOperation::Merge || operation == RepositoryOperation::Rebase
        || operation == RepositoryOperation::CherryPick || operation == RepositoryOperation::Revert;
}

} // namespace

const MergeFiles& MergeFiles::empty()
{
    static const MergeFiles instance;
    return instance;
}

MergeFiles MergeFiles::from(const RepositorySnapshot* snapshot)
{
    if (!snapshot)
        return empty();
    const bool resolving = resolvesConflicts(snapshot->operation);
    QList<FileStatus> conflicted = snapshot->conflicts();
    // Both conditions are needed: conflicted rows can be present without one of the four
    // operations. They are then still listed, but the resolved list stays empty.
    if (!resolving && conflicted.isEmpty())
        return empty();

    QHash<QString, std::optional<int>> blocks;
    for (const OpenConflict& open : snapshot->resolutions.open) {
        const QString key = open.path.key();
        // The first entry of a path wins when it occurs twice; a plain insert would keep the last.
        if (!blocks.contains(key))
            blocks.insert(key, open.blocks);
    }
    std::stable_sort(conflicted.begin(), conflicted.end(),
        [](const FileStatus& left, const FileStatus& right) { return GitPath::byteOrderLess(left.path, right.path); });
    QList<MergeConflict> conflicts;
    QSet<QString> conflictedKeys;
    conflicts.reserve(conflicted.size());
    for (const FileStatus& row : conflicted) {
        const QString key = row.path.key();
        conflictedKeys.insert(key);
        // A row without an open entry gets an absent count, meaning not counted, and not 0,
        // meaning no blocks left.
        conflicts.append(MergeConflict { .file = row, .blocks = blocks.value(key, std::nullopt) });
    }
    if (!resolving)
        return MergeFiles { .conflicts = std::move(conflicts), .resolved = {} };

    QHash<QString, FileStatus> staged;
    QList<FileStatus> stagedRows;
    for (const FileStatus& row : snapshot->files) {
        if (!row.isStaged())
            continue;
        const QString key = row.path.key();
        if (staged.contains(key))
            continue;
        staged.insert(key, row);
        stagedRows.append(row);
    }
    QList<MergeResolved> resolved;
    QSet<QString> resolvedKeys;
    for (const ResolvedPath& path : snapshot->resolutions.resolved) {
        const QString key = path.path.key();
        // Noted before the conflict test below, so that a recorded path which is in conflict again
        // is left out here and is not picked up as Automatic by the pass over the staged rows.
        resolvedKeys.insert(key);
        if (conflictedKeys.contains(key))
            continue;
        const auto row = staged.constFind(key);
        // The record alone is enough to list the file; its staged row stays absent when the path
        // has none.
        resolved.append(MergeResolved { .path = path.path,
            .how = path.how,
            .hasMarkers = path.hasMarkers,
            .staged = row == staged.constEnd() ? std::nullopt : std::optional<FileStatus>(*row),
            .reopens = path.reopens });
    }
    // A staged file without a record counts as merged by git itself. Automatic keeps canReopen()
    // false for it, although reopens is true.
    for (const FileStatus& row : stagedRows) {
        if (!resolvedKeys.contains(row.path.key()))
            resolved.append(MergeResolved {
                .path = row.path, .how = Resolution::Automatic, .hasMarkers = false, .staged = row, .reopens = true });
    }
    // With markers in z.txt and none in a.txt, z.txt still comes first; path bytes decide only
    // between files that agree on markers.
    std::stable_sort(resolved.begin(), resolved.end(), [](const MergeResolved& left, const MergeResolved& right) {
        if (left.hasMarkers != right.hasMarkers)
            return left.hasMarkers;
        return GitPath::byteOrderLess(left.path, right.path);
    });
    return MergeFiles { .conflicts = std::move(conflicts), .resolved = std::move(resolved) };
}

QList<MergeResolved> MergeFiles::withMarkers() const
{
    QList<MergeResolved> result;
    for (const MergeResolved& entry : resolved) {
        if (entry.hasMarkers)
            result.append(entry);
    }
    return result;
}

bool MergeFiles::hasMarkers() const noexcept
{
    return std::any_of(resolved.begin(), resolved.end(), [](const MergeResolved& entry) { return entry.hasMarkers; });
}

QString MergeFiles::toString() const
{
    return RecordText(QStringLiteral("MergeFiles"))
        .add("Conflicts", conflicts)
        .add("Resolved", resolved)
        .add("Total", total())
        .add("HasConflicts", hasConflicts())
        .add("HasMarkers", hasMarkers())
        .add("IsBlocked", isBlocked())
        .text();
}

} // namespace Orvo::Domain
