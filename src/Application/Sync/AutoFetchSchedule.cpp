/*
 * Judges from the recorded successes and failures whether a fetch is due at the instant passed in;
 * nothing here reads a clock.
 */
#include "Application/Sync/AutoFetchSchedule.h"

#include <algorithm>

namespace Orvo::Application {
namespace {

// The milliseconds from one instant to a later one; negative when the clock went back.
std::chrono::milliseconds elapsed(const QDateTime& from, const QDateTime& to)
{
    return std::chrono::milliseconds(from.msecsTo(to));
}

} // namespace

bool AutoFetchSchedule::isDue(const QDateTime& now) const
{
    if (interval == Domain::AutoFetchInterval::Off || isStopped)
        return false;
    if (failureCount >= 1) {
        // Counts beyond the table keep its last wait: count 1 reads index 0 (1 minute), count 3
        // index 2 (5 minutes), count 7 index 3 (10 minutes).
        const std::size_t step = std::size_t(std::min(failureCount, int(backOff.size()))) - 1;
        return elapsed(lastFailure, now) >= backOff[step];
    }
    if (!lastSuccess)
        return true;
    // The interval's enum value is its number of minutes. After the clock went back the elapsed
    // time is negative, so nothing is due until the clock catches up.
    return elapsed(*lastSuccess, now) >= std::chrono::minutes(static_cast<int>(interval));
}

bool AutoFetchSchedule::isDueOnActivation(const QDateTime& now) const
{
    if (interval == Domain::AutoFetchInterval::Off || isStopped || failureCount != 0)
        return false;
    if (!lastSuccess)
        return true;
    return elapsed(*lastSuccess, now) >= activationAge;
}

void AutoFetchSchedule::succeeded(const QDateTime& at)
{
    if (lastSuccess && at < *lastSuccess)
        return;
    lastSuccess = at;
    failureCount = 0;
    isStopped = false;
}

void AutoFetchSchedule::resume()
{
    failureCount = 0;
    isStopped = false;
}

void AutoFetchSchedule::failed(const QDateTime& at, bool authentication)
{
    ++failureCount;
    lastFailure = at;
    if (authentication)
        isStopped = true;
}

} // namespace Orvo::Application
