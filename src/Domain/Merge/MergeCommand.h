#pragma once

#include "Domain/Merge/MergeKind.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QString>

#include <memory>

namespace Orvo::Domain {

class IWriteProgress;

// The merge a writer runs: an ordinary merge of a branch, or the merge step of a pull.
struct MergeCommand {
    // The repository before the merge.
    std::shared_ptr<const RepositorySnapshot> before;
    // What is merged in: a commit id or a ref.
    QString target;
    MergeKind kind = MergeKind::merge();
    QString message;
    bool noFastForward = false;
    // Receives git's progress lines; may be absent.
    std::shared_ptr<IWriteProgress> progress;
    // The tree of the target commit when the caller read it together with the commit (a commit's tree is fixed
    // with it); empty when the merge is to read it.
    QString targetTree;
    // The caller proved that the target contains the repository's head (git counted no commit of the head outside
    // it), so a merge that may fast-forward can only be a fast-forward to targetTree.
    bool targetContainsHead = false;

    bool operator==(const MergeCommand& other) const = default;
};

} // namespace Orvo::Domain
