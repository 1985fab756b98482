#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvo::Domain {

// The paths the file watcher reported between two snapshots. A change without a set of paths has
// an unknown extent and touches everything.
struct SnapshotChange {
    // The path keys; absent for a change of unknown extent.
    std::optional<QSet<QString>> keys;

    // The change that touches everything.
    static const SnapshotChange& everything();
    // A change of exactly these paths.
    static SnapshotChange of(const QStringList& paths);
    // The reported paths when some were reported and the two snapshots have the same state for
    // synchronisation; everything otherwise (also when either snapshot is absent).
    static SnapshotChange between(const std::shared_ptr<const RepositorySnapshot>& before,
        const std::shared_ptr<const RepositorySnapshot>& after, const std::optional<QStringList>& paths);
    // The key of a path text: upper-case hexadecimal of its UTF-8 bytes (the same as GitPath::key).
    static QString key(const QString& path);
    // Whether a row must be read again: unless both rows show the same change and neither is touched.
    static bool rereads(const SnapshotChange& change, const FileStatus& before, const FileStatus& after);

    bool touches(const QString& path) const;
    // The path or one of its folders was reported.
    bool touches(const GitPath& path) const;
    // The row's path or its rename source is touched.
    bool touches(const FileStatus& row) const;

    bool operator==(const SnapshotChange& other) const = default;
};

} // namespace Orvo::Domain
