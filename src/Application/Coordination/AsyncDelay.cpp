/*
 * Suspends a coroutine until a single-shot timer fires or its token is cancelled. Both callbacks
 * only settle the shared Resumption; await_resume then cleans up and reports which outcome it
 * holds.
 */
#include "Application/Coordination/AsyncDelay.h"

#include "Application/Coordination/Resumption.h"
#include "Domain/Errors/OrvoException.h"

#include <QTimer>

#include <memory>

namespace Orvo::Application {

using Detail::Resumption;

namespace Detail {

// The co_await of one delay. QCoro may copy an awaiter, so its copies share one state.
class DelayWait {
public:
    DelayWait(std::chrono::milliseconds delay, Domain::CancellationToken token)
        : d_(std::make_shared<Data>())
    {
        d_->delay = delay;
        d_->token = std::move(token);
    }

    // Even a delay of 0 ms suspends, so the caller continues only after the timer has fired
    // through the event loop.
    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle)
    {
        Data& d = *d_;
        // Armed before the timer starts and the token callback is registered, so either one finds
        // a handle to resume.
        d.resumption->arm(handle);
        // The timer lives on this thread and is deleted here after the resumption, never inside its own signal.
        d.timer = std::make_unique<QTimer>();
        d.timer->setSingleShot(true);
        d.timer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<Resumption> weak = d.resumption;
        QObject::connect(d.timer.get(), &QTimer::timeout, [weak] {
            if (const auto resumption = weak.lock())
                resumption->settle(Resumption::Outcome::Done);
        });
        d.timer->start(d.delay);
        d.registration = d.token.onCancelled([weak] {
            if (const auto resumption = weak.lock())
                resumption->settle(Resumption::Outcome::Canceled);
        });
    }

    void await_resume()
    {
        Data& d = *d_;
        d.registration.dispose();
        // Runs for both outcomes, before the throw: a 5000 ms delay cancelled after 100 ms drops
        // its still running timer here.
        d.timer.reset();
        if (d.resumption->outcome() == Resumption::Outcome::Canceled)
            throw Domain::OperationCanceledException();
    }

private:
    struct Data {
        std::chrono::milliseconds delay {};
        Domain::CancellationToken token;
        std::shared_ptr<Resumption> resumption = std::make_shared<Resumption>();
        std::unique_ptr<QTimer> timer;
        Domain::CancellationRegistration registration;
    };
    std::shared_ptr<Data> d_;
};

} // namespace Detail

QCoro::Task<> delayAsync(std::chrono::milliseconds delay, Domain::CancellationToken token)
{
    // An already cancelled token ends the task here, before any timer is created.
    token.throwIfCancellationRequested();
    Detail::DelayWait wait(delay, std::move(token));
    co_await wait;
}

} // namespace Orvo::Application
