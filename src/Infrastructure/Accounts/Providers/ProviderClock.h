#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QDateTime>

#include <chrono>

namespace Orvo::Infrastructure {

// The time the sign-in reads and waits by: the system clock in the application, a clock of their own in tests.
class ProviderClock {
public:
    virtual ~ProviderClock() = default;
    // The current instant, in UTC.
    virtual QDateTime now() const = 0;
    // Returns after the delay; throws OperationCanceledException as soon as the token is cancelled.
    virtual void wait(std::chrono::milliseconds delay, const Domain::CancellationToken& cancellation) const = 0;
};

class SystemProviderClock final : public ProviderClock {
public:
    QDateTime now() const override;
    void wait(std::chrono::milliseconds delay, const Domain::CancellationToken& cancellation) const override;
};

} // namespace Orvo::Infrastructure
