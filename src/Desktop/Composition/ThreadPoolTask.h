#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <utility>

namespace Orvo::Desktop {

// Runs blocking work on the thread pool and resumes the caller on its own thread with the
// value or the exception the work ended with (the pool itself passes on only Qt's own
// exception type).
template <typename T, typename Work> QCoro::Task<T> onThreadPool(Work work)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    Outcome outcome = co_await QtConcurrent::run([work = std::move(work)]() mutable {
        Outcome result;
        try {
            result.value.emplace(work());
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

} // namespace Orvo::Desktop
