#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Rebase/RewriteRange.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// Why cherry-pick, revert, reset or rewrite of a chosen commit is refused in the present repository state: one
// sentence, or the empty text when the action is allowed. No snapshot means nothing is known to block.
namespace CommitRefusals {

// Where a commit stands relative to the current branch, for a reset.
struct ResetPosition {
    // The commit is in the branch's history.
    bool onBranch = false;
    // Commits the reset would take off the branch.
    int distance = 0;

    bool operator==(const ResetPosition& other) const = default;
};

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// The operation in progress, else the first limitation, else empty.
QString held(const Snapshot& snapshot, const QString& activity);

QString cherryPick(const HistoryCommit& commit, const Snapshot& snapshot, bool alreadyOnBranch);
QString revert(const HistoryCommit& commit, const Snapshot& snapshot);
QString reset(const HistoryCommit& commit, const Snapshot& snapshot, ResetPosition position,
    const std::optional<QString>& expectedHead);
QString rewrite(const HistoryCommit& commit, const Snapshot& snapshot, const std::optional<RewriteRange>& range);

} // namespace CommitRefusals

} // namespace Orvo::Domain
