#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

namespace Orvo::Infrastructure {

// Merges another branch into the current one: asks git first whether the branch already contains the incoming
// commit, and otherwise hands the merge to the verified merge. Stateless after construction.
class BranchMergeWriter {
public:
    BranchMergeWriter(WriteCommandRunner runner, VerifiedMerge merge);

    // state is the write state the router read just before. The router holds no lock of its own for a merge: the
    // verified merge takes index.lock and the stopped-write lock itself.
    Domain::GitWriteResult merge(const Domain::MergeRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

private:
    WriteCommandRunner runner_;
    VerifiedMerge merge_;
};

} // namespace Orvo::Infrastructure
