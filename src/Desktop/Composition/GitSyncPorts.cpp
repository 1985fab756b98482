/*
 * Puts the sync facade's blocking reads and writes behind awaitable calls. Reads and recounts go
 * to the thread pool and check the token before touching the facade; writes go through
 * onWriteThreads without that check. Each task owns its arguments and a share of the facade, so it
 * does not depend on the port staying alive.
 */
#include "Desktop/Composition/GitSyncPorts.h"

#include "Desktop/Composition/ThreadPoolTask.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"

namespace Orvo::Desktop {

GitSyncPorts::GitSyncPorts(std::shared_ptr<const Infrastructure::GitSyncFacade> facade)
    : facade_(std::move(facade))
{
}

QCoro::Task<Domain::RepositorySyncState> GitSyncPorts::readAsync(Domain::RepositorySnapshot snapshot,
    QString remoteName, std::optional<QString> upstream, Domain::CancellationToken token)
{
    return onThreadPool<Domain::RepositorySyncState>(
        [facade = facade_, snapshot = std::move(snapshot), remoteName = std::move(remoteName),
            upstream = std::move(upstream), token = std::move(token)] {
            token.throwIfCancellationRequested();
            return facade->read(snapshot, remoteName, upstream, token);
        });
}

QCoro::Task<Domain::RepositorySyncState> GitSyncPorts::recountAsync(
    Domain::RepositorySnapshot snapshot, Domain::RepositorySyncState state, Domain::CancellationToken token)
{
    // The task holds its own state, const inside the lambda, so the new counts come back only
    // through the returned value.
    return onThreadPool<Domain::RepositorySyncState>(
        [facade = facade_, snapshot = std::move(snapshot), state = std::move(state), token = std::move(token)] {
            token.throwIfCancellationRequested();
            return facade->recount(snapshot, state, token);
        });
}

QCoro::Task<Domain::GitWriteResult> GitSyncPorts::executeAsync(
    Domain::GitWriteRequest request, Domain::CancellationToken token)
{
    // With a token cancelled beforehand, readAsync throws, while this still calls execute, which
    // gets the token and answers with a GitWriteResult.
    return onWriteThreads<Domain::GitWriteResult>(
        [facade = facade_, request = std::move(request), token = std::move(token)] {
            return facade->execute(request, token);
        });
}

} // namespace Orvo::Desktop
