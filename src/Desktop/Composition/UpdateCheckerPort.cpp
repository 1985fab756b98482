/*
 * Wraps the blocking update check in an awaitable thread pool task.
 */
#include "Desktop/Composition/UpdateCheckerPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

UpdateCheckerPort::UpdateCheckerPort(std::shared_ptr<const Infrastructure::UpdateClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<std::optional<Domain::UpdateOffer>> UpdateCheckerPort::checkAsync(
    QString version, Domain::CancellationToken)
{
    // The captured client reference keeps the client alive until the check ends, even if this port
    // goes first.
    return onThreadPool<std::optional<Domain::UpdateOffer>>(
        [client = client_, version = std::move(version)] { return client->check(version); });
}

} // namespace Orvo::Desktop
