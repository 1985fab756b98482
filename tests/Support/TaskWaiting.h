#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Orvo::Tests {

// What an awaited task ended with, and the thread its awaiter went on on.
template <typename T> struct Settled {
    std::optional<T> value;
    std::exception_ptr failure;
    QThread* resumedOn = nullptr;
};

template <> struct Settled<void> {
    std::exception_ptr failure;
    QThread* resumedOn = nullptr;
};

namespace Detail {

template <typename T> QCoro::Task<> settle(QCoro::Task<T> task, Settled<T>& settled, bool& done, QEventLoop& loop)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            settled.value.emplace(co_await std::move(task));
    } catch (...) {
        settled.failure = std::current_exception();
    }
    settled.resumedOn = QThread::currentThread();
    done = true;
    loop.quit();
}

} // namespace Detail

// Awaits the task from a coroutine on this thread, running this thread's event loop until it
// ends. (QCoro's own waitFor never returns when the task fails.)
template <typename T> Settled<T> awaitOnThisThread(QCoro::Task<T> task)
{
    Settled<T> settled;
    bool done = false;
    QEventLoop loop;
    const QCoro::Task<> waiting = Detail::settle(std::move(task), settled, done, loop);
    if (!done)
        loop.exec();
    return settled;
}

} // namespace Orvo::Tests
