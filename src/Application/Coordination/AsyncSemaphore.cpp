/*
 * Hands out a counted number of places to coroutines, queueing those that find none free. A wait
 * either takes a place at once or parks a Resumption in the queue, where a release or a
 * cancellation settles it. Count and queue change only under one mutex, and a released place goes
 * straight to a waiter without passing through the count.
 */
#include "Application/Coordination/AsyncSemaphore.h"

#include "Application/Coordination/Resumption.h"
#include "Domain/Errors/OrvoException.h"

#include <deque>
#include <mutex>

namespace Orvo::Application {

using Detail::Resumption;

struct AsyncSemaphore::State {
    mutable std::mutex mutex;
    int available = 0;
    std::deque<std::shared_ptr<Resumption>> waiters;

    // Under the mutex: a place for the first waiter still pending, else a free place.
    void giveBack()
    {
        // With no free places and waiters A and B, one release settles A and leaves the count at
        // 0; B stays queued. Only when no waiter accepts does the count grow.
        while (!waiters.empty()) {
            std::shared_ptr<Resumption> next = std::move(waiters.front());
            waiters.pop_front();
            if (next->settle(Resumption::Outcome::Done))
                return;
        }
        ++available;
    }
};

namespace Detail {

// The co_await of one wait. QCoro may copy an awaiter, so its copies share one state.
class SemaphoreWait {
public:
    SemaphoreWait(std::shared_ptr<AsyncSemaphore::State> semaphore, Domain::CancellationToken token)
        : d_(std::make_shared<Data>(std::move(semaphore), std::move(token)))
    {
    }

    bool await_ready() const noexcept { return false; }

    // Returning false resumes the coroutine at once, without the event loop; true leaves it
    // suspended until the resumption is settled.
    bool await_suspend(std::coroutine_handle<> handle)
    {
        Data& d = *d_;
        {
            std::lock_guard lock(d.semaphore->mutex);
            if (d.token.isCancellationRequested()) {
                d.canceledAtOnce = true;
                return false;
            }
            if (d.semaphore->available > 0 && d.semaphore->waiters.empty()) {
                --d.semaphore->available;
                return false;
            }
            // Arming comes first: it throws on a thread without an event dispatcher, and then
            // nothing has been queued.
            d.resumption->arm(handle);
            d.semaphore->waiters.push_back(d.resumption);
        }
        // The resumption is posted to this thread, so the frame stays put until await_suspend has returned.
        std::weak_ptr<AsyncSemaphore::State> weakSemaphore = d.semaphore;
        // Weak pointers, so a registered callback keeps neither the semaphore nor the wait alive.
        // Registration happens outside the lock because the callback takes the same non-recursive
        // mutex.
        std::weak_ptr<Resumption> weakResumption = d.resumption;
        d.registration = d.token.onCancelled([weakSemaphore, weakResumption] {
            const auto semaphore = weakSemaphore.lock();
            const auto resumption = weakResumption.lock();
            if (!semaphore || !resumption)
                return;
            std::lock_guard lock(semaphore->mutex);
            if (resumption->settle(Resumption::Outcome::Canceled))
                std::erase(semaphore->waiters, resumption);
        });
        return true;
    }

    void await_resume()
    {
        Data& d = *d_;
        d.registration.dispose();
        // Neither case holds a place, so nothing is given back here. A place taken at once leaves
        // the outcome Pending and passes on to the token check.
        if (d.canceledAtOnce || d.resumption->outcome() == Resumption::Outcome::Canceled)
            throw Domain::OperationCanceledException();
        if (d.token.isCancellationRequested()) {
            // Given a place, but cancelled before it could go on: the place goes to the next waiter.
            std::lock_guard lock(d.semaphore->mutex);
            d.semaphore->giveBack();
            throw Domain::OperationCanceledException();
        }
    }

private:
    struct Data {
        Data(std::shared_ptr<AsyncSemaphore::State> semaphore, Domain::CancellationToken token)
            : semaphore(std::move(semaphore))
            , token(std::move(token))
        {
        }
        std::shared_ptr<AsyncSemaphore::State> semaphore;
        Domain::CancellationToken token;
        std::shared_ptr<Resumption> resumption = std::make_shared<Resumption>();
        Domain::CancellationRegistration registration;
        bool canceledAtOnce = false;
    };
    std::shared_ptr<Data> d_;
};

} // namespace Detail

AsyncSemaphore::AsyncSemaphore(int places)
    : state_(std::make_shared<State>())
{
    // Zero is allowed: every wait then queues until a release.
    if (places < 0)
        throw Domain::ArgumentOutOfRangeException();
    state_->available = places;
}

QCoro::Task<> AsyncSemaphore::waitAsync(Domain::CancellationToken token)
{
    // The wait shares the state, which therefore outlives a semaphore destroyed meanwhile.
    Detail::SemaphoreWait wait(state_, std::move(token));
    co_await wait;
}

// Nothing caps the count at the initial places, so each release must match one completed wait.
void AsyncSemaphore::release()
{
    std::lock_guard lock(state_->mutex);
    state_->giveBack();
}

int AsyncSemaphore::available() const
{
    std::lock_guard lock(state_->mutex);
    return state_->available;
}

int AsyncSemaphore::waiting() const
{
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->waiters.size());
}

} // namespace Orvo::Application
