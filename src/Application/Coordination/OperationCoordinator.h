#pragma once

#include "Application/Coordination/ReadThrottle.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace Orvo::Application {

// The lifetime cancellation and read throttle of one opened repository slot: at most two of its reads run at
// once, and every read ends when the slot is retired. Thread-safe.
class OperationCoordinator {
public:
    // Places for reads of one slot at once.
    static constexpr int readPlaces = 2;

    OperationCoordinator();

    Domain::CancellationToken lifetime() const { return lifetime_->token(); }

    // Runs the read through the throttle with a token cancelled by the caller's token and by the lifetime.
    template <typename T>
    QCoro::Task<T> readAsync(
        std::function<QCoro::Task<T>(Domain::CancellationToken)> read, Domain::CancellationToken token) const
    {
        return readLinked<T>(throttle_, lifetime_->token(), std::move(read), std::move(token));
    }

    // Cancels the lifetime on the thread pool and ends when its cancellation callbacks have run. It does not wait
    // for reads in flight: they see their token cancelled and end on their own. Later reads end cancelled.
    QCoro::Task<> disposeAsync();

private:
    template <typename T>
    static QCoro::Task<T> readLinked(ReadThrottle throttle, Domain::CancellationToken lifetime,
        std::function<QCoro::Task<T>(Domain::CancellationToken)> read, Domain::CancellationToken token)
    {
        // Unlinked from both tokens when the read ends, whatever its outcome.
        const auto linked = Domain::CancellationSource::linkedTo(token, lifetime);
        QCoro::Task<T> reading = throttle.runAsync<T>(std::move(read), linked.token());
        co_return co_await std::move(reading);
    }

    std::shared_ptr<Domain::CancellationSource> lifetime_;
    ReadThrottle throttle_;
};

} // namespace Orvo::Application
