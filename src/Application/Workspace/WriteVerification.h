#pragma once

#include "Application/Ports/Git/IRepositoryReader.h"
#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace Orvo::Application {

// Reads the repository again after a write and attaches the final snapshot to its result. The read has its own
// time limit and is linked to nothing else: stopping the write never stops its verification. A writer whose own
// proof was a read of the whole repository after its last change hands that snapshot on with its result: it is the
// final snapshot, and the repository is not read a second time.
class WriteVerification {
public:
    static constexpr std::chrono::milliseconds defaultLimit { 15000 };

    WriteVerification(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
        std::chrono::milliseconds limit = defaultLimit);

    // The result with the snapshot read, or the one the writer read (stored when the slot is still current); when
    // the read fails or takes too long, the result without a final status.
    QCoro::Task<Domain::GitWriteResult> verifyAsync(
        std::shared_ptr<RepositorySlot> slot, Domain::GitWriteResult result);

private:
    std::shared_ptr<IRepositoryReader> reader_;
    std::shared_ptr<WorkspaceState> state_;
    std::chrono::milliseconds limit_;
};

} // namespace Orvo::Application
