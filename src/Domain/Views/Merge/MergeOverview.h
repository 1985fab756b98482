#pragma once

#include "Domain/Merge/MergeFiles.h"

#include <QString>

#include <memory>

namespace Orvo::Domain {

struct RepositorySnapshot;

// What the merge view, the sidebar and the file status page say about a merge in progress.
struct MergeOverview {

    std::shared_ptr<const RepositorySnapshot> snapshot;
    MergeFiles files;

    // No snapshot and no files.
    static const MergeOverview& empty();

    // The name of the branch or commit being merged in.
    QString incoming() const;
    // The current branch, or the empty text.
    QString branch() const;
    bool hasConflicts() const noexcept { return files.hasConflicts(); }
    bool hasMarkers() const noexcept { return files.hasMarkers(); }
    bool isBlocked() const noexcept { return files.isBlocked(); }
    // "feature → main" while the merge can be continued here.
    QString direction() const;
    QString remaining() const;
    // The share of resolved files, 100 when there are none.
    double progress() const noexcept;
    // "2 of 5 resolved".
    QString progressText() const;
    QString finishHint() const;
    QString markersText() const;
    QString fileStatusBanner() const;
    QString sidebarCount() const;
    QString sidebarTip() const;
    bool showsFileStatusBanner() const;

    bool operator==(const MergeOverview& other) const = default;

private:
    bool supported() const;
    int open() const noexcept { return static_cast<int>(files.conflicts.size()); }
    int resolved() const noexcept { return static_cast<int>(files.resolved.size()); }
    int markers() const;
};

} // namespace Orvo::Domain
