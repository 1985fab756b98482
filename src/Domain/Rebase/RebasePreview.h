#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Paths/GitPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a rebase of the current branch onto another branch would do, read before anything runs.
struct RebasePreview {
    // Commit id of HEAD.
    QString head;
    // Commit id of the target branch.
    QString ontoHead;
    // The first replayed commits (at most five), newest first.
    QList<HistoryCommit> replayed;
    // Commits that would be replayed.
    int replayedCount = 0;
    // Commits the target has that HEAD has not.
    int ontoCount = 0;
    // Files changed on both sides since the merge base; absent without a merge base.
    std::optional<QList<GitPath>> bothSides;
    // The upstream branch without "refs/remotes/".
    std::optional<QString> upstream;
    // Rewritten commits that are already on the upstream.
    int published = 0;
    // Merge commits the rebase would flatten away.
    int merges = 0;
    // Commits whose change is already on the target and would be dropped.
    int alreadyOnto = 0;
    // The upstream is its remote's default branch; absent without an upstream or a remote default branch.
    std::optional<bool> upstreamIsDefault;

    bool isRead() const { return !ontoHead.isEmpty(); }
    int ownCount() const { return replayedCount + merges + alreadyOnto; }
    bool isUpToDate() const { return isRead() && ontoCount == 0; }
    bool onlyMoves() const { return isRead() && ontoCount != 0 && replayedCount == 0; }
    bool hasBothSides() const { return bothSides.has_value() && !bothSides->isEmpty(); }
    bool isPublished() const { return published > 0; }
    // Replayed commits that are not listed; never below 0.
    int moreCount() const;

    // Not read yet: empty heads, empty lists, every count 0, no upstream.
    static const RebasePreview& empty();

    QString toString() const;
    bool operator==(const RebasePreview& other) const = default;
};

} // namespace Orvo::Domain
