/*
 * Maps each operation to a fixed text. The names are spelled out here, so a renamed enumerator
 * keeps its old text until this switch is changed too.
 */
#include "Domain/Status/RepositoryOperation.h"

namespace Orvo::Domain {

QString repositoryOperationName(RepositoryOperation operation)
{
    switch (operation) {
    case RepositoryOperation::None: return QStringLiteral("None");
    case RepositoryOperation::Merge: return QStringLiteral("Merge");
    case RepositoryOperation::Rebase: return QStringLiteral("Rebase");
    case RepositoryOperation::CherryPick: return QStringLiteral("CherryPick");
    case RepositoryOperation::Revert: return QStringLiteral("Revert");
    case RepositoryOperation::Bisect: return QStringLiteral("Bisect");
    case RepositoryOperation::ApplyMailbox: return QStringLiteral("ApplyMailbox");
    case RepositoryOperation::Sequencer: return QStringLiteral("Sequencer");
    case RepositoryOperation::Conflict: return QStringLiteral("Conflict");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer: 42 gives
    // "42".
    return QString::number(static_cast<int>(operation));
}

} // namespace Orvo::Domain
