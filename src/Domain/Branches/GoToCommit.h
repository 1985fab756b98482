#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// Whether HEAD may move to a commit picked in the history, and which branch to offer for it.
namespace GoToCommit {

inline constexpr int NothingBlocks = 0;
inline constexpr int HasChanges = 1;
inline constexpr int MergeInProgress = 2;
inline constexpr int RebaseInProgress = 3;

// 0 nothing blocks, 1 changed files, 2 a merge, 3 a rebase; an operation wins over changed files.
int blocker(const std::shared_ptr<const RepositorySnapshot>& snapshot);

// The one local branch (not the current one) whose tip is the commit; none when no or several branches are.
std::optional<BranchInfo> tip(const BranchCatalog& catalog, const QString& commitId);

} // namespace GoToCommit

} // namespace Orvo::Domain
