#pragma once

#include "Domain/Status/RepositoryOperation.h"
#include "Infrastructure/Git/State/RootRefs.h"

#include <QString>

namespace Orvo::Infrastructure {

// Tells which operation git has in progress from the marker files and folders it keeps in the git
// directory and from the root refs. Never answers Conflict: that comes from the status rows.
class RepositoryOperationDetector {
public:
    RepositoryOperationDetector() = delete;

    // The first that holds: "rebase-merge" → Rebase; "rebase-apply" → ApplyMailbox when it holds
    // "applying", else Rebase; "sequencer" → Sequencer; a root ref "CHERRY_PICK_HEAD" → CherryPick;
    // "REVERT_HEAD" → Revert; a file "MERGE_HEAD" → Merge; a file "BISECT_START" → Bisect; else None.
    // A root ref counts even when its value is empty. Reads only the file system.
    static Domain::RepositoryOperation detect(const QString& gitDirectory, const RootRefs& rootRefs);
};

} // namespace Orvo::Infrastructure
