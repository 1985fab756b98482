/*
 * Sends each write request to the blocking router through onWriteThreads, not through the
 * onThreadPool that the read ports use, and returns its result.
 */
#include "Desktop/Composition/GitWriterPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"

namespace Orvo::Desktop {

GitWriterPort::GitWriterPort(std::shared_ptr<const Infrastructure::GitWriteRouter> router)
    : router_(std::move(router))
{
}

QCoro::Task<Domain::GitWriteResult> GitWriterPort::executeAsync(
    Domain::GitWriteRequest request, Domain::CancellationToken token)
{
    // The token is not checked here: the router receives it and decides what a cancelled write
    // answers.
    return onWriteThreads<Domain::GitWriteResult>(
        [router = router_, request = std::move(request), token = std::move(token)] {
            return router->execute(request, token);
        });
}

} // namespace Orvo::Desktop
