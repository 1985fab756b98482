#pragma once

#include "Domain/Status/RepositorySnapshot.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// The lock files a stopped git may leave behind. Built just before a write's first git command, it records which
// lock files of the watched paths exist; after a stop, release() deletes exactly the ones that appeared since.
// A lock file that was there before (another program's, or an earlier crash's) is never touched.
//
// A watched path names a file whose lock git may create ("index", "HEAD", a branch ref), or ends in "*" to name
// every "*.lock" file below a folder ("refs/notes/*"). A watched "packed-refs" covers its ".lock" and ".new"
// files. Holds no open files.
class StoppedWriteLock {
public:
    explicit StoppedWriteLock(QStringList watchedPaths);

    // Deletes every current lock that was not present at construction; errors while deleting are ignored.
    // Call only once git's whole process group is gone.
    void release() const;

    // The lock files of the watched paths that exist now.
    QSet<QString> currentLocks() const;

    const QStringList& watchedPaths() const noexcept { return watchedPaths_; }
    const QSet<QString>& locksPresentBefore() const noexcept { return locksPresentBefore_; }

    // Each name joined to the folder, then "reftable/tables.list" in the folder.
    static QStringList refStorage(const QString& folder, const QStringList& names);
    // The live index of the snapshot's git directory (nothing without one).
    static QStringList indexStorage(const Domain::RepositorySnapshot& snapshot);
    // HEAD, AUTO_MERGE and the extra root refs in the git directory; the branch ref ("refs/heads/" + the branch,
    // else the rebased branch, else empty), "packed-refs" and "refs/notes/*" in the common directory.
    static QStringList headStorage(const Domain::RepositorySnapshot& snapshot, const QStringList& extraRootRefs);

private:
    QStringList watchedPaths_;
    QSet<QString> locksPresentBefore_;
};

} // namespace Orvo::Infrastructure
