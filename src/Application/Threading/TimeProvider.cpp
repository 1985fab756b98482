/*
 * Serves the real UTC clock and real waits through one shared instance, made on the first call of
 * system.
 */
#include "Application/Threading/TimeProvider.h"

#include "Application/Coordination/AsyncDelay.h"

namespace Orvo::Application {

QDateTime TimeProvider::utcNow() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<> TimeProvider::delayAsync(std::chrono::milliseconds delay, Domain::CancellationToken token)
{
    // Qualified, since the bare name would find this member and call itself without end.
    return Application::delayAsync(delay, std::move(token));
}

std::shared_ptr<TimeProvider> TimeProvider::system()
{
    static const std::shared_ptr<TimeProvider> provider = std::make_shared<TimeProvider>();
    return provider;
}

} // namespace Orvo::Application
