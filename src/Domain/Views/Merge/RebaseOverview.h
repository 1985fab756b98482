#pragma once

#include "Domain/Merge/MergeFiles.h"
#include "Domain/Views/Merge/RebaseStepLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Orvo::Domain {

struct RepositorySnapshot;
struct RepositoryRebase;

// What the rebase view, the sidebar and the file status page say about a rebase in progress.
struct RebaseOverview {

    std::shared_ptr<const RepositorySnapshot> snapshot;
    MergeFiles files;

    // No snapshot and no files.
    static const RebaseOverview& empty();

    QString branch() const;
    QString onto() const;
    bool hasConflicts() const noexcept { return files.hasConflicts(); }
    bool hasMarkers() const noexcept { return files.hasMarkers(); }
    bool isBlocked() const noexcept { return files.isBlocked(); }
    // The tracked files with changes that are not staged, as git reads them before it continues.
    QStringList unstaged() const;
    bool hasUnstaged() const { return !unstaged().isEmpty(); }
    // "commit 3 of 7".
    QString step() const;
    // "feature onto main" while the rebase can be continued here.
    QString direction() const;
    QString remaining() const;
    // The share of applied steps.
    double progress() const;
    // "2 of 7 commits applied".
    QString progressText() const;
    QString continueHint() const;
    QString markersText() const;
    QString messageCaption() const;
    QString fileStatusBanner() const;
    bool showsFileStatusBanner() const;
    // "3/7".
    QString sidebarCount() const;
    QString sidebarTip() const;
    QList<RebaseStepLine> steps() const;

    bool operator==(const RebaseOverview& other) const = default;

private:
    const RepositoryRebase* rebase() const;
    bool supported() const;
    int open() const noexcept { return static_cast<int>(files.conflicts.size()); }
    int markers() const;
    int done() const;
    int total() const;
    int applied() const { return qMax(done() - 1, 0); }
    int left() const { return qMax(total() - done(), 0); }
};

} // namespace Orvo::Domain
