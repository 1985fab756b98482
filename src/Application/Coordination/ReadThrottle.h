#pragma once

#include "Application/Coordination/AsyncSemaphore.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Orvo::Application {

// Lets a read start only while its semaphore has a free place, and gives the place back when the read ends.
class ReadThrottle {
public:
    explicit ReadThrottle(std::shared_ptr<AsyncSemaphore> semaphore)
        : semaphore_(std::move(semaphore))
    {
    }

    // Waits for a place (a cancelled wait ends with Domain::OperationCanceledException: the read is not started
    // and no place is given back), runs the read with the token and releases the place whatever its outcome.
    template <typename T>
    QCoro::Task<T> runAsync(
        std::function<QCoro::Task<T>(Domain::CancellationToken)> read, Domain::CancellationToken token) const
    {
        return run<T>(semaphore_, std::move(read), std::move(token));
    }

private:
    template <typename T>
    static QCoro::Task<T> run(std::shared_ptr<AsyncSemaphore> semaphore,
        std::function<QCoro::Task<T>(Domain::CancellationToken)> read, Domain::CancellationToken token)
    {
        QCoro::Task<> place = semaphore->waitAsync(token);
        co_await std::move(place);
        std::exception_ptr failure;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        try {
            QCoro::Task<T> reading = read(token);
            if constexpr (std::is_void_v<T>) {
                co_await std::move(reading);
                value.emplace(true);
            } else {
                value.emplace(co_await std::move(reading));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        semaphore->release();
        if (failure)
            std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>)
            co_return std::move(*value);
    }

    std::shared_ptr<AsyncSemaphore> semaphore_;
};

} // namespace Orvo::Application
