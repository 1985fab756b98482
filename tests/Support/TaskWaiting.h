#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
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

// Runs this thread's event loop until the condition holds; false when it still does not after a minute (a safety
// net against a hang, not a measure of speed).
inline bool runUntil(const std::function<bool()>& done)
{
    using namespace std::chrono_literals;
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    limit.start(60s);
    loop.exec();
    return done();
}

} // namespace Orvo::Tests
