#include "Infrastructure/Accounts/Providers/ProviderClock.h"

#include <condition_variable>
#include <mutex>

namespace Orvo::Infrastructure {

QDateTime SystemProviderClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemProviderClock::wait(std::chrono::milliseconds delay, const Domain::CancellationToken& cancellation) const
{
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock guard(lock);
    woken.wait_for(guard, cancellation.stopToken(), delay, [] { return false; });
    cancellation.throwIfCancellationRequested();
}

} // namespace Orvo::Infrastructure
