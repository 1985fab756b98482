#pragma once

#include "Domain/History/CommitDetails.h"

#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure::CommitDiffArguments {

// The "diff-tree" arguments comparing a commit with its first parent, or with the empty tree ("--root")
// when it has none: the fixed options, the extra arguments, the two commits, "--" and the paths, if any.
QStringList forCommit(
    const Domain::CommitDetails& details, const QStringList& extra, const std::optional<QStringList>& paths);

} // namespace Orvo::Infrastructure::CommitDiffArguments
