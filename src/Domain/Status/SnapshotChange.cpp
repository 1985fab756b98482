/*
 * Decides which file rows must be read again after a refresh. between() turns the watcher's report
 * into either a bounded set of paths or the change without limits, and rereads() tests the old and
 * the new row against it. The touches() overloads narrow a row to its paths and a text to a
 * GitPath, then look up hexadecimal keys.
 */
#include "Domain/Status/SnapshotChange.h"

#include "Domain/Status/OverwrittenUntracked.h"
#include "Domain/Status/SnapshotComparison.h"

namespace Orvo::Domain {

const SnapshotChange& SnapshotChange::everything()
{
    static const SnapshotChange instance;
    return instance;
}

SnapshotChange SnapshotChange::of(const QStringList& paths)
{
    QSet<QString> keys;
    keys.reserve(paths.size());
    for (const QString& path : paths)
        keys.insert(key(path));
    return SnapshotChange { .keys = std::move(keys) };
}

SnapshotChange SnapshotChange::between(const std::shared_ptr<const RepositorySnapshot>& before,
    const std::shared_ptr<const RepositorySnapshot>& after, const std::optional<QStringList>& paths)
{
    // A moved head or index can alter rows whose files were never reported, so the list bounds the
    // change only while that state is equal.
    if (paths && before && after && SnapshotComparison::sameStateForSync(*before, *after))
        return of(*paths);
    return everything();
}

QString SnapshotChange::key(const QString& path)
{
    // toHex() gives lower-case digits and the set lookup is case-sensitive, so the case must match
    // GitPath::key. "é" becomes "C3A9".
    return QString::fromLatin1(path.toUtf8().toHex().toUpper());
}

bool SnapshotChange::rereads(const SnapshotChange& change, const FileStatus& before, const FileStatus& after)
{
    if (!change.keys)
        return true;
    // Equal rows are not enough: a reported file may have new content behind the same kind of
    // change.
    return !(before.hasSameChange(after) && !change.touches(before) && !change.touches(after));
}

bool SnapshotChange::touches(const QString& path) const
{
    if (!keys)
        return true;
    return touches(GitPath::fromText(path));
}

bool SnapshotChange::touches(const GitPath& path) const
{
    if (!keys)
        return true;
    if (keys->contains(path.key()))
        return true;
    // A reported "src" touches "src/a.cpp", but a reported "src/a.cpp" does not touch a row for
    // "src".
    for (const QByteArray& folder : OverwrittenUntracked::folders(path.bytes())) {
        if (keys->contains(GitPath(folder).key()))
            return true;
    }
    return false;
}

bool SnapshotChange::touches(const FileStatus& row) const
{
    if (!keys)
        return true;
    for (const GitPath& path : row.paths()) {
        if (touches(path))
            return true;
    }
    return false;
}

} // namespace Orvo::Domain
