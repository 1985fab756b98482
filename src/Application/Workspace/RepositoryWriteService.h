#pragma once

#include "Application/Ports/Git/IGitWriter.h"
#include "Application/Workspace/DefectSink.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Application/Workspace/WriteVerification.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>

#include <memory>

namespace Orvo::Application {

// Every write to the open repository: at most one per slot, only for the repository the request was built for,
// verified by a fresh read. The caller always gets a result, never an exception.
class RepositoryWriteService {
public:
    static inline const QString sessionChanged
        = QStringLiteral("The repository session changed. Open it again before writing.");
    static inline const QString interrupted
        = QStringLiteral("The operation was interrupted. Review the refreshed repository before trying again.");
    static inline const QString unverified
        = QStringLiteral("The operation could not be verified. Review the refreshed repository before trying again.");

    RepositoryWriteService(std::shared_ptr<IGitWriter> writer, std::shared_ptr<WorkspaceState> state,
        std::shared_ptr<WriteVerification> verification, DefectSink defects);

    QCoro::Task<Domain::GitWriteResult> writeAsync(Domain::GitWriteRequest request, Domain::CancellationToken token);

private:
    QCoro::Task<Domain::GitWriteResult> executeAndVerifyAsync(
        std::shared_ptr<RepositorySlot> slot, Domain::GitWriteRequest request, Domain::CancellationToken token);
    QCoro::Task<Domain::GitWriteResult> executeAsync(Domain::GitWriteRequest request, Domain::CancellationToken token);
    // Moves the slot's generation on, ends the write and asks live refresh for a full re-read.
    void endWrite(const std::shared_ptr<RepositorySlot>& slot) noexcept;
    // Hands a failure to the defect sink; a sink that throws is ignored.
    void report(std::exception_ptr failure) const noexcept;

    std::shared_ptr<IGitWriter> writer_;
    std::shared_ptr<WorkspaceState> state_;
    std::shared_ptr<WriteVerification> verification_;
    DefectSink defects_;
};

} // namespace Orvo::Application
