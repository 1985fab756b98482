#pragma once

#include "Application/Ports/Git/IGitSyncReader.h"
#include "Application/Ports/Git/IGitSyncWriter.h"

#include <memory>

namespace Orvo::Infrastructure {
class GitSyncFacade;
} // namespace Orvo::Infrastructure

namespace Orvo::Desktop {

// Offers the blocking sync facade to the application as its two synchronisation ports: each call runs on the thread
// pool and resumes the caller on its own thread. A write starts whatever the token says, so that the facade itself
// reports a cancellation as its result.
class GitSyncPorts final : public Application::IGitSyncReader, public Application::IGitSyncWriter {
public:
    explicit GitSyncPorts(std::shared_ptr<const Infrastructure::GitSyncFacade> facade);

    QCoro::Task<Domain::RepositorySyncState> readAsync(Domain::RepositorySnapshot snapshot, QString remoteName,
        std::optional<QString> upstream, Domain::CancellationToken token) override;
    QCoro::Task<Domain::RepositorySyncState> recountAsync(Domain::RepositorySnapshot snapshot,
        Domain::RepositorySyncState state, Domain::CancellationToken token) override;
    QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::GitSyncFacade> facade_;
};

} // namespace Orvo::Desktop
