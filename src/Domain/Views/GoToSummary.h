#pragma once

#include "Domain/Branches/BranchInfo.h"
#include "Domain/History/HistoryCommit.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// What the go-to-commit dialog says, including why the move is blocked.
struct GoToSummary {

    std::optional<HistoryCommit> commit;
    // The one local branch whose tip is that commit.
    std::optional<BranchInfo> tip;
    std::shared_ptr<const RepositorySnapshot> snapshot;

    // All three absent.
    static const GoToSummary& empty();

    QString title() const;
    QString subtitle() const;
    bool isTip() const noexcept { return tip.has_value(); }
    QString tipText() const;
    bool isBlocked() const;
    bool isBlockedByOperation() const;
    bool isBlockedByRebase() const;
    QString blockedTitle() const;
    QString blockedText() const;
    QString operationViewText() const;

    bool operator==(const GoToSummary& other) const = default;

private:
    int blocker() const;
};

} // namespace Orvo::Domain
