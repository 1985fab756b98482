/*
 * Compares two snapshots at several levels of strictness and answers with a plain yes or no.
 * matchesForWrite() looks at repository state, unchanged() adds the file rows, and the two ready
 * tests start from the looser sameStateForSync() and add conditions on the current snapshot alone.
 */
#include "Domain/Status/SnapshotComparison.h"

#include <QHash>

namespace Orvo::Domain {

bool SnapshotComparison::matchesForWrite(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    // An empty index fingerprint means unknown. Without the isEmpty() test two unknown ones would
    // compare equal and pass as unchanged.
    return expected.head == current.head && expected.branch == current.branch && expected.operation == current.operation
        && expected.merge == current.merge && sameRebase(expected.rebase, current.rebase)
        && !expected.indexFingerprint.isEmpty() && expected.indexFingerprint == current.indexFingerprint;
}

bool SnapshotComparison::sameRebase(
    const std::optional<RepositoryRebase>& expected, const std::optional<RepositoryRebase>& current)
{
    // Flattening makes no rebase and a rebase without a fingerprint equal, so a difference shows
    // only when a fingerprint is present on at least one side.
    const std::optional<QString> before = expected ? expected->fingerprint : std::nullopt;
    const std::optional<QString> after = current ? current->fingerprint : std::nullopt;
    return before == after;
}

bool SnapshotComparison::unchanged(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    return matchesForWrite(expected, current) && sameRows(expected, current);
}

bool SnapshotComparison::sameRows(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    // With equal counts and distinct row keys, finding every current row also proves that no
    // expected row has disappeared.
    if (expected.files.size() != current.files.size())
        return false;
    // Rows are found by key, so a different order of the same rows is still a match.
    QHash<std::pair<QString, bool>, qsizetype> expectedRows;
    expectedRows.reserve(expected.files.size());
    for (qsizetype at = 0; at < expected.files.size(); ++at)
        expectedRows.insert(expected.files[at].rowKey(), at);
    for (const FileStatus& row : current.files) {
        const auto found = expectedRows.constFind(row.rowKey());
        if (found == expectedRows.cend() || !expected.files[*found].hasSameChange(row))
            return false;
    }
    return true;
}

bool SnapshotComparison::sameStateForSync(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    // Merge metadata and rebase are left out here, and two empty index fingerprints count as
    // equal, unlike in matchesForWrite().
    return expected.hasSameHistory(current) && expected.indexFingerprint == current.indexFingerprint
        && expected.operation == current.operation;
}

bool SnapshotComparison::readyForMerge(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    // Author and committer are compared too, so an identity changed since planning stops the
    // merge.
    return sameStateForSync(expected, current) && current.branch && !current.hasUnsupportedWriteState()
        && current.changedFiles() == 0 && expected.author == current.author && expected.committer == current.committer;
}

bool SnapshotComparison::readyForSync(const RepositorySnapshot& expected, const RepositorySnapshot& current)
{
    return sameStateForSync(expected, current) && current.branch && !current.hasUnsupportedWriteState()
        && current.gitDirectory;
}

} // namespace Orvo::Domain
