#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositoryOperation.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// Rules about the operation in progress.
class RepositoryOperations {
public:
    RepositoryOperations() = delete;

    // The operation when one runs; else Conflict when a row is conflicted; else None.
    static RepositoryOperation with(RepositoryOperation operation, const QList<FileStatus>& rows);

    // The other side of the operation: the incoming head of a merge, the stopped commit of a rebase,
    // the pick head of a cherry-pick, the pick head's parent ("^") of a revert; else absent.
    static std::optional<QString> theirs(RepositoryOperation operation, const std::optional<QString>& incomingHead,
        const std::optional<QString>& stopped, const std::optional<QString>& pickHead);
};

} // namespace Orvo::Domain
