#pragma once

#include "Domain/Branches/BranchInfo.h"
#include "Domain/Status/RepositoryMerge.h"

#include <QString>

#include <optional>

// The messages proposed for merges, and the name of a merge's incoming side.
namespace Orvo::Domain::MergeMessages {

// "Merge branch '" (or "Merge remote-tracking branch '" for a remote branch) + the merged branch's name + "' into "
// + the name of the branch merged into; the empty text when either is absent.
QString defaultMessage(const std::optional<BranchInfo>& merged, const std::optional<BranchInfo>& into);

// "Merge remote-tracking branch '" + the remote-tracking name of upstream + "' into " + branch.
QString pull(const QString& upstream, const QString& branch);

// The branch, remote-tracking branch or tag named in the first line of the merge's message, else the incoming
// head shortened to 7 characters, else "the incoming commit".
QString incomingName(const std::optional<RepositoryMerge>& merge);

} // namespace Orvo::Domain::MergeMessages
