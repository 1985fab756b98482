#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Re-reads the status of the paths a file watcher reported and splices the new rows into a copy of
// the last snapshot; everything but the status rows stays the old snapshot's. Whenever a
// path-limited status could be wrong (an operation in progress, a reported folder that holds rows,
// one side of a rename that cannot be passed to git as text) it makes a full read instead. Paths
// are matched exactly, byte for byte, as the file system does. Keeps no state of its own.
//
// git matches every index entry against every pathspec, so a status limited to many paths of a large
// index costs more than the whole tree's status: from the index's entries times the paths of
// wholeTreeWork on, one status of the whole tree is read and only the rows git's path-limited status
// would give (the paths, and what lies under them) are taken from it.
class IncrementalStatusReader {
public:
    // Where one whole-tree status becomes cheaper than the path-limited one: about 25 paths of an index
    // of 100,000 entries.
    static constexpr std::uint64_t defaultWholeTreeWork = 2'500'000;

    // plainRunner runs over the plain preset; fullReader serves the fallback and must outlive this.
    IncrementalStatusReader(PresetGitRunner plainRunner, RepositorySnapshotReader& fullReader,
        std::uint64_t wholeTreeWork = defaultWholeTreeWork);

    // The last snapshot with the rows of the changed paths (relative to the root, "/" separated)
    // read again: untouched rows keep their order and the new rows follow. Fails as a full read
    // does: RepositoryException of a RepositoryError kind, or the caller's cancellation.
    Domain::RepositorySnapshot readPaths(const Domain::RepositorySnapshot& last, const QStringList& changedPaths,
        const Domain::CancellationToken& token) const;

    // Whether the snapshot shows an operation (a conflict included) or git's state files now do.
    bool hasOperation(const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const;

    // The pathspec that matches exactly the given path, without wildcards: ":(literal)" + path.
    static QString pathspec(const QString& path);

    // The folders of a path: the prefixes before each '/' once trailing '/' are removed
    // ("a/b/c.txt" gives "a" and "a/b"); none for a path that starts with '/'.
    static QStringList folders(const QString& path);

    // The number of entries the index file of the git directory says it holds; 0 when it cannot be read.
    static std::uint64_t indexEntries(const QString& gitDirectory);

private:
    Domain::RepositorySnapshot splice(const Domain::RepositorySnapshot& last, const QStringList& changedPaths,
        const Domain::CancellationToken& token) const;
    // The fresh rows of the paths: from one status of the whole tree when the index is large enough that reading
    // the paths alone costs more (then the keys take the paths of each row taken), else from status of the paths.
    QList<Domain::FileStatus> freshRows(const Domain::RepositorySnapshot& last, const QStringList& paths,
        QSet<QString>& keys, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    RepositorySnapshotReader* fullReader_;
    std::uint64_t wholeTreeWork_;
};

} // namespace Orvo::Infrastructure
