#pragma once

#include "Domain/Presentation/SavedLayout.h"

#include <QDateTime>

#include <array>
#include <chrono>
#include <optional>

namespace Orvo::Application {

// When the automatic fetch of one followed repository is due: the chosen interval, the consecutive failures with
// their back-off, the stop after a refused sign-in, and the last success. A plain mutable object owned by the
// automatic fetch, one per followed repository; every time is an absolute (UTC) instant.
class AutoFetchSchedule {
public:
    // The waits after the first, second, third and every later consecutive failure.
    static constexpr std::array<std::chrono::minutes, 4> backOff { std::chrono::minutes(1), std::chrono::minutes(2),
        std::chrono::minutes(5), std::chrono::minutes(10) };
    // An activation of the window fetches only when the last success is at least this old.
    static constexpr std::chrono::seconds activationAge { 15 };

    // Consecutive failed automatic fetches.
    int failureCount = 0;
    // Off disables everything.
    Domain::AutoFetchInterval interval = Domain::AutoFetchInterval::OneMinute;
    // Set by a refused sign-in.
    bool isStopped = false;
    // When the last successful fetch was recorded.
    std::optional<QDateTime> lastSuccess;
    // When the last failure was recorded; read only while failures are counted.
    QDateTime lastFailure;

    // A tick fetches: not off or stopped; after failures once the back-off has passed since the last one (the
    // interval plays no part then); without a success at once; otherwise once the interval has passed since it.
    bool isDue(const QDateTime& now) const;
    // An activation of the window fetches: not off, stopped or failing, and no success in the last 15 seconds.
    bool isDueOnActivation(const QDateTime& now) const;
    // Records a success; one older than the recorded success (a slow fetch ending after a newer one) changes
    // nothing. Otherwise clears the failures and the stop.
    void succeeded(const QDateTime& at);
    // Clears the failures and the stop; the last success stays.
    void resume();
    // Counts one failure at the given time; a refused sign-in also stops.
    void failed(const QDateTime& at, bool authentication);
};

} // namespace Orvo::Application
