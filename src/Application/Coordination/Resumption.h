#pragma once

#include <QPointer>

#include <atomic>
#include <coroutine>

class QObject;

namespace Orvo::Application::Detail {

// One suspended coroutine and how its wait ended. Whoever settles it first (a release, a completion, a timer,
// a cancellation callback on any thread) decides the outcome; the coroutine then resumes through a queued call
// on the thread it suspended on, never inside the call that settled it.
class Resumption {
public:
    enum class Outcome { Pending, Done, Canceled };

    // Remembers the coroutine and the event loop of the current thread, which must have one.
    void arm(std::coroutine_handle<> handle);

    // Decides the outcome and posts the resumption; false (and nothing happens) when it was already decided.
    bool settle(Outcome outcome);

    Outcome outcome() const noexcept { return outcome_.load(std::memory_order_acquire); }

private:
    std::coroutine_handle<> handle_;
    QPointer<QObject> home_;
    std::atomic<Outcome> outcome_ { Outcome::Pending };
};

} // namespace Orvo::Application::Detail
