#pragma once

#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeResolved.h"

#include <QList>

#include <memory>

namespace Orvo::Domain {

class RepositorySnapshot;

// The conflicted and the resolved files of the running operation, each list sorted by path bytes.
class MergeFiles {
public:
    MergeFiles() = default;
    MergeFiles(QList<MergeConflict> conflicts, QList<MergeResolved> resolved)
        : conflicts_(std::move(conflicts))
        , resolved_(std::move(resolved))
    {
    }

    // Both lists empty.
    static const MergeFiles& empty();

    // The lists of a snapshot, from its status rows and the resolution state its reader put in.
    static MergeFiles from(const RepositorySnapshot* snapshot);
    static MergeFiles from(const std::shared_ptr<const RepositorySnapshot>& snapshot) { return from(snapshot.get()); }

    const QList<MergeConflict>& conflicts() const noexcept { return conflicts_; }
    // Files with markers first, then by path.
    const QList<MergeResolved>& resolved() const noexcept { return resolved_; }

    MergeFiles withConflicts(QList<MergeConflict> value) const { return MergeFiles(std::move(value), resolved_); }
    MergeFiles withResolved(QList<MergeResolved> value) const { return MergeFiles(conflicts_, std::move(value)); }

    int total() const noexcept { return static_cast<int>(conflicts_.size() + resolved_.size()); }
    // The resolved files whose staged result still holds conflict markers.
    QList<MergeResolved> withMarkers() const;
    bool hasConflicts() const noexcept { return !conflicts_.isEmpty(); }
    bool hasMarkers() const noexcept;
    // Nothing can be finished while a file is in conflict or holds markers.
    bool isBlocked() const noexcept { return hasConflicts() || hasMarkers(); }

    QString toString() const;

    bool operator==(const MergeFiles& other) const = default;

private:
    QList<MergeConflict> conflicts_;
    QList<MergeResolved> resolved_;
};

} // namespace Orvo::Domain
