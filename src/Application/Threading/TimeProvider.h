#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QDateTime>

#include <chrono>
#include <memory>

namespace Orvo::Application {

// The clock and the waits of the application layer: the pauses before a save or a search, the automatic fetch's
// ticks and back-off, the time a fetch is stamped with. Tests give a provider whose time they move by hand.
class TimeProvider {
public:
    virtual ~TimeProvider() = default;

    virtual QDateTime utcNow() const;
    // Waits on this thread's event loop; OperationCanceledException when the token is or becomes cancelled.
    virtual QCoro::Task<> delayAsync(std::chrono::milliseconds delay, Domain::CancellationToken token);

    // The system clock and real timers.
    static std::shared_ptr<TimeProvider> system();
};

} // namespace Orvo::Application
