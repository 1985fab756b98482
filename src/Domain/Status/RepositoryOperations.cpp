/*
 * Decides which operation to report and which revision stands for its other side, working only
 * from the arguments.
 */
#include "Domain/Status/RepositoryOperations.h"

#include <algorithm>

namespace Orvo::Domain {

RepositoryOperation RepositoryOperations::with(RepositoryOperation operation, const QList<FileStatus>& rows)
{
    // A running operation wins over conflicted rows, so a merge with conflicts stays Merge.
    if (operation != RepositoryOperation::None)
        return operation;
    const bool conflicted = std::any_of(rows.begin(), rows.end(), [](const FileStatus& row) { return row.isConflict; });
    return conflicted ? RepositoryOperation::Conflict : RepositoryOperation::None;
}

std::optional<QString> RepositoryOperations::theirs(RepositoryOperation operation,
    const std::optional<QString>& incomingHead, const std::optional<QString>& stopped,
    const std::optional<QString>& pickHead)
{
    switch (operation) {
    case RepositoryOperation::Merge: return incomingHead;
    case RepositoryOperation::Rebase: return stopped;
    case RepositoryOperation::CherryPick: return pickHead;
    case RepositoryOperation::Revert:
        // Undoing a commit moves towards its parent, so "abc" gives "abc^". The text is a revision
        // expression, not an object id.
        if (pickHead)
            return *pickHead + QLatin1Char('^');
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace Orvo::Domain
