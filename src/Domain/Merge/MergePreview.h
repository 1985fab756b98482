#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Paths/GitPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a merge would do, read before anything runs: the commits that come in, how far the two branches have
// parted, and which files would conflict.
struct MergePreview {
    // Commit id of the branch that receives the merge.
    QString intoHead;
    // Commit id of the branch that comes in.
    QString fromHead;
    // The first incoming commits (at most five), newest first in topological order.
    QList<HistoryCommit> incoming;
    // Commits on the incoming branch that the receiving branch lacks.
    int incomingCount = 0;
    // Commits on the receiving branch that the incoming branch lacks.
    int ownCount = 0;
    // The paths that would conflict; absent when the conflict check failed.
    std::optional<QList<GitPath>> conflicts;
    // The two branches have no common commit.
    bool sharesNoCommit = false;

    bool isRead() const { return !fromHead.isEmpty(); }
    bool isUpToDate() const { return isRead() && incomingCount == 0; }
    bool canFastForward() const { return isRead() && incomingCount != 0 && ownCount == 0; }
    bool hasConflicts() const { return conflicts.has_value() && !conflicts->isEmpty(); }
    // Incoming commits that are not listed; never below 0.
    int moreCount() const;

    // Not read yet: empty heads, no commits, both counts 0, an empty (present) conflict list.
    static const MergePreview& empty();

    QString toString() const;
    bool operator==(const MergePreview& other) const = default;
};

} // namespace Orvo::Domain
