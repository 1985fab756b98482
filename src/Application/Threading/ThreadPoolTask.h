#pragma once

#include "Application/Threading/WriteThreads.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Orvo::Application {

namespace Detail {

template <typename T> struct PoolOutcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <> struct PoolOutcome<void> {
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<T> resumeWith(QFuture<PoolOutcome<T>> future)
{
    PoolOutcome<T> outcome = co_await future;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*outcome.value);
}

} // namespace Detail

// Runs blocking work on the thread pool and resumes the caller on its own thread with the
// value or the exception the work ended with (the pool itself passes on only Qt's own
// exception type).
//
// Neither this function nor its callers are coroutines: g++ 12 destroys a capturing lambda
// made inside a co_await expression twice, so the closures are made in plain functions and
// the coroutine awaits only the future.
template <typename T, typename Work> QCoro::Task<T> onThreadPool(QThreadPool& pool, Work work)
{
    return Detail::resumeWith<T>(QtConcurrent::run(&pool, [work = std::move(work)]() mutable {
        Detail::PoolOutcome<T> result;
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                result.value.emplace(work());
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    }));
}

// The same on the global thread pool.
template <typename T, typename Work> QCoro::Task<T> onThreadPool(Work work)
{
    return onThreadPool<T>(*QThreadPool::globalInstance(), std::move(work));
}

// The same on the threads of writes and their proofs (see writeThreads).
template <typename T, typename Work> QCoro::Task<T> onWriteThreads(Work work)
{
    return onThreadPool<T>(writeThreads(), std::move(work));
}

} // namespace Orvo::Application
