#pragma once

#include <QString>

namespace Orvo::Domain {

// The operation git has in progress. Conflict is never found in the git directory: it stands for
// a repository where nothing runs but the index holds conflicted files.
enum class RepositoryOperation {
    None = 0,
    Merge = 1,
    Rebase = 2,
    CherryPick = 3,
    Revert = 4,
    Bisect = 5,
    ApplyMailbox = 6,
    Sequencer = 7,
    Conflict = 8,
};

// The enumerator's name, for text forms.
QString repositoryOperationName(RepositoryOperation operation);

} // namespace Orvo::Domain
