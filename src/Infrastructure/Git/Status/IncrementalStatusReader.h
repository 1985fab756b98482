#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Re-reads the status of the paths a file watcher reported and splices the new rows into a copy of
// the last snapshot; everything but the status rows stays the old snapshot's. Whenever a
// path-limited status could be wrong (an operation in progress, a reported folder that holds rows,
// one side of a rename that cannot be passed to git as text) it makes a full read instead. Paths
// are matched exactly, byte for byte, as the file system does. Keeps no state of its own.
class IncrementalStatusReader {
public:
    // plainRunner runs over the plain preset; fullReader serves the fallback and must outlive this.
    IncrementalStatusReader(PresetGitRunner plainRunner, RepositorySnapshotReader& fullReader);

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

private:
    Domain::RepositorySnapshot splice(const Domain::RepositorySnapshot& last, const QStringList& changedPaths,
        const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    RepositorySnapshotReader* fullReader_;
};

} // namespace Orvo::Infrastructure
