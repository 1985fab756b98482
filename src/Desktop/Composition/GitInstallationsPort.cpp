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
    co_return co_await onThreadPool<Domain::GitFinding>(
        [locator = locator_, chosenPath, token] { return locator->find(chosenPath, token); });
}

QCoro::Task<std::optional<Domain::GitFeatures>> GitInstallationsPort::describeAsync(
    Domain::GitInstallation installation, Domain::CancellationToken token)
{
    co_return co_await onThreadPool<std::optional<Domain::GitFeatures>>(
        [locator = locator_, installation, token] { return locator->describe(installation, token); });
}

} // namespace Orvo::Desktop
