#pragma once

#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeResolved.h"

#include <QList>

#include <memory>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The conflicted and the resolved files of the running operation, each list sorted by path bytes.
struct MergeFiles {

    QList<MergeConflict> conflicts;
    // Files with markers first, then by path.
    QList<MergeResolved> resolved;

    // Both lists empty.
    static const MergeFiles& empty();

    // The lists of a snapshot, from its status rows and the resolution state its reader put in.
    static MergeFiles from(const RepositorySnapshot* snapshot);
    static MergeFiles from(const std::shared_ptr<const RepositorySnapshot>& snapshot) { return from(snapshot.get()); }

    int total() const noexcept { return static_cast<int>(conflicts.size() + resolved.size()); }
    // The resolved files whose staged result still holds conflict markers.
    QList<MergeResolved> withMarkers() const;
    bool hasConflicts() const noexcept { return !conflicts.isEmpty(); }
    bool hasMarkers() const noexcept;
    // Nothing can be finished while a file is in conflict or holds markers.
    bool isBlocked() const noexcept { return hasConflicts() || hasMarkers(); }

    QString toString() const;

    bool operator==(const MergeFiles& other) const = default;
};

} // namespace Orvo::Domain
