#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Conflicts/ConflictResolutionWriter.h"
#include "Infrastructure/Git/Index/CommitWriter.h"
#include "Infrastructure/Git/Index/IndexStagingWriter.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <functional>
#include <memory>

namespace Orvo::Infrastructure {

// The one door of every local repository write. A request is validated, judged against the write state read just
// before it, and handed to exactly one writer; the index-side writers run inside an index transaction that holds
// git's index.lock while git works on a private copy of the index, which is published only once the outcome is
// proved. Remote kinds go to the synchronisation writer. Failures become results: a cancellation, output past the
// limit and expected failures each have their sentence, and nothing that was not proved is published.
//
// Keeps no per-write state: one router serves any repository; its caller runs at most one write per repository
// at a time. execute() runs on the calling thread; the application calls it from a worker.
class GitWriteRouter {
public:
    // The remote synchronisation writer; the router answers "Synchronization is unavailable." without one.
    using SyncWriter
        = std::function<Domain::GitWriteResult(const Domain::GitWriteRequest&, const Domain::CancellationToken&)>;

    explicit GitWriteRouter(std::shared_ptr<const GitProcessRunner> runner, SyncWriter syncWriter = {});

    Domain::GitWriteResult execute(
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

    // The kinds whose git may leave index.lock behind when stopped; their new lock files are released after a
    // cancellation.
    static bool holdsTheIndexLock(const Domain::GitWriteRequest& request);

    // The index transaction: takes index.lock, checks the state again, copies the index and runs the index-side
    // writer on the private index.
    Domain::GitWriteResult writeIndex(const Domain::GitWriteRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

private:
    Domain::GitWriteResult route(const Domain::GitWriteRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult dispatchIndex(const Domain::GitWriteRequest& request,
        const Domain::RepositorySnapshot& state, IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;

    SyncWriter syncWriter_;
    WriteCommandRunner writeRunner_;
    RequestWriteStateReader stateReader_;
    ExpectedStateCheck check_;
    CommitWriter commitWriter_;
    IndexStagingWriter stagingWriter_;
    PatchWriter patchWriter_;
    ConflictResolutionWriter conflictWriter_;
};

} // namespace Orvo::Infrastructure
