/*
 * Runs the git search and the feature probe of one installation on the thread pool, over a locator
 * shared with the tasks.
 */
#include "Desktop/Composition/GitInstallationsPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

GitInstallationsPort::GitInstallationsPort(std::shared_ptr<const Infrastructure::GitLocator> locator)
    : locator_(std::move(locator))
{
}

QCoro::Task<Domain::GitFinding> GitInstallationsPort::findAsync(
    std::optional<QString> chosenPath, Domain::CancellationToken token)
{
    // An empty chosenPath is passed on as it is; what to search then is the locator's decision.
    return onThreadPool<Domain::GitFinding>([locator = locator_, chosenPath = std::move(chosenPath),
                                                token = std::move(token)] { return locator->find(chosenPath, token); });
}

QCoro::Task<std::optional<Domain::GitFeatures>> GitInstallationsPort::describeAsync(
    Domain::GitInstallation installation, Domain::CancellationToken token)
{
    // An empty optional is a normal result that the caller has to handle, not an exception.
    return onThreadPool<std::optional<Domain::GitFeatures>>(
        [locator = locator_, installation = std::move(installation), token = std::move(token)] {
            return locator->describe(installation, token);
        });
}

} // namespace Orvo::Desktop
