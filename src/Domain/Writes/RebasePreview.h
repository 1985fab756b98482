#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Paths/GitPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a rebase of the current branch onto a target would do, as read before it starts.
struct RebasePreview {
    // The commit of HEAD.
    QString head;
    // The commit of the target; empty until read.
    QString ontoHead;
    // The first replayed commits, at most 5, newest first.
    QList<HistoryCommit> replayed;
    int replayedCount = 0;
    // Commits the target has that HEAD has not.
    int ontoCount = 0;
    // Files changed on both sides since the merge base; absent without a merge base.
    std::optional<QList<GitPath>> bothSides;
    // The upstream branch without "refs/remotes/".
    std::optional<QString> upstream;
    // Rewritten commits already on the upstream.
    int published = 0;
    // Merge commits the rebase would flatten away.
    int merges = 0;
    // Commits whose change is already on the target and would be dropped.
    int alreadyOnto = 0;
    // The upstream is its remote's default branch; absent when unknown or without an upstream.
    std::optional<bool> upstreamIsDefault;

    bool isRead() const noexcept { return !ontoHead.isEmpty(); }
    int ownCount() const noexcept { return replayedCount + merges + alreadyOnto; }
    bool isUpToDate() const noexcept { return isRead() && ontoCount == 0; }
    bool onlyMoves() const noexcept { return isRead() && ontoCount != 0 && replayedCount == 0; }
    bool hasBothSides() const noexcept { return bothSides && !bothSides->isEmpty(); }
    bool isPublished() const noexcept { return published > 0; }
    // Replayed commits beyond the listed ones.
    int moreCount() const noexcept;

    // The preview not read yet.
    static const RebasePreview& empty();

    QString toString() const;

    bool operator==(const RebasePreview& other) const = default;
};

} // namespace Orvo::Domain
