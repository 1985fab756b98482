/*
 * Implements cancellation on std::stop_source, with linked sources and delays. A source and its
 * tokens share one state, so a request made through the source reaches every token. A linked
 * source keeps callbacks on its parents that forward their request to its own state. A delay
 * stores a deadline in the state and queues an entry for one timer thread, which reads the
 * deadline again when the entry comes due. Forwarding callbacks and timer entries hold the state
 * weakly, so neither keeps it alive.
 */
#include "Domain/Threading/CancellationToken.h"

#include "Domain/Errors/OrvoException.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace Orvo::Domain {

namespace Detail {

struct CancellationState {
    std::stop_source source;
    std::vector<std::unique_ptr<std::stop_callback<std::function<void()>>>> links;
    // Guards deadline and queuedFor. When the timer's mutex is needed too, this one is taken
    // first, as fire() does when it requeues.
    std::mutex mutex;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    // When the earliest queued timer entry of this state fires (max: none queued).
    std::chrono::steady_clock::time_point queuedFor = std::chrono::steady_clock::time_point::max();

    void cancel() { source.request_stop(); }
};

namespace {

// One background thread serves every delayed cancellation of the process.
class CancellationTimer {
public:
    static CancellationTimer& instance()
    {
        static CancellationTimer timer;
        return timer;
    }

    void schedule(const std::shared_ptr<CancellationState>& state, std::chrono::steady_clock::time_point when)
    {
        std::lock_guard lock(mutex_);
        queue_.push(Entry { when, state });
        wake_.notify_one();
    }

private:
    struct Entry {
        std::chrono::steady_clock::time_point when;
        std::weak_ptr<CancellationState> state;
        // Together with std::greater this puts the earliest entry on top of the queue.
        bool operator>(const Entry& other) const { return when > other.when; }
    };

    CancellationTimer()
        : thread_([this](std::stop_token stop) { run(stop); })
    {
    }

    ~CancellationTimer()
    {
        {
            std::lock_guard lock(mutex_);
            // Done under the mutex so that the request and its notification cannot fall between
            // the loop's stop check and its wait.
            thread_.request_stop();
            wake_.notify_one();
        }
    }

    void run(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        while (!stop.stop_requested()) {
            if (queue_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto next = queue_.top();
            // A wake-up before the time is due returns to the loop, which checks the stop flag and
            // the top entry again.
            if (wake_.wait_until(lock, next.when) != std::cv_status::timeout
                && std::chrono::steady_clock::now() < next.when)
                continue;
            queue_.pop();
            // fire() may call schedule(), which locks this mutex, and it may run callbacks.
            lock.unlock();
            fire(next);
            lock.lock();
        }
    }

    void fire(const Entry& entry)
    {
        auto state = entry.state.lock();
        if (!state)
            return;
        std::chrono::steady_clock::time_point deadline;
        {
            std::lock_guard stateLock(state->mutex);
            deadline = state->deadline;
            state->queuedFor = std::chrono::steady_clock::time_point::max();
            if (deadline > std::chrono::steady_clock::now()) {
                // The deadline moved later since this entry was queued.
                if (deadline != std::chrono::steady_clock::time_point::max()) {
                    state->queuedFor = deadline;
                    schedule(state, deadline);
                }
                return;
            }
        }
        // Called without the state's lock, because callbacks run right here and may call
        // cancelAfter(). A slow callback holds up the other delayed cancellations.
        state->cancel();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    // Declared last, so the thread starts after the other members exist and is joined before they
    // are destroyed.
    std::jthread thread_;
};

} // namespace
} // namespace Detail

bool CancellationToken::isCancellationRequested() const noexcept
{
    return state_ && state_->source.stop_requested();
}

void CancellationToken::throwIfCancellationRequested() const
{
    if (isCancellationRequested())
        throw OperationCanceledException();
}

CancellationRegistration CancellationToken::onCancelled(std::function<void()> callback) const
{
    CancellationRegistration registration;
    // A default token gives back an empty registration and never runs the callback.
    if (state_)
        registration.callback_
            = std::make_unique<CancellationRegistration::Callback>(state_->source.get_token(), std::move(callback));
    return registration;
}

std::stop_token CancellationToken::stopToken() const noexcept
{
    return state_ ? state_->source.get_token() : std::stop_token();
}

CancellationSource::CancellationSource()
    : state_(std::make_shared<Detail::CancellationState>())
{
}

CancellationSource CancellationSource::linkedTo(
    const CancellationToken& first, const CancellationToken& second, const CancellationToken& third)
{
    CancellationSource linked;
    std::weak_ptr<Detail::CancellationState> weak = linked.state_;
    for (const auto* parent : { &first, &second, &third }) {
        if (!parent->canBeCanceled())
            continue;
        // A strong pointer here would let the state own itself through its links.
        std::function<void()> forward = [weak] {
            if (auto state = weak.lock())
                state->cancel();
        };
        // If the parent is already cancelled, the constructor runs forward at once and the new
        // source is returned cancelled.
        linked.state_->links.push_back(
            std::make_unique<std::stop_callback<std::function<void()>>>(parent->stopToken(), std::move(forward)));
    }
    return linked;
}

CancellationSource::~CancellationSource()
{
    if (state_) {
        // Unlink from the parents first so that no callback outlives the source.
        decltype(state_->links) links;
        {
            std::lock_guard lock(state_->mutex);
            // The callbacks are destroyed after the lock is released, since that waits for one
            // running on another thread.
            links.swap(state_->links);
        }
    }
}

void CancellationSource::cancel() const
{
    state_->cancel();
}

void CancellationSource::cancelAfter(std::chrono::steady_clock::duration delay) const
{
    auto when = std::chrono::steady_clock::now() + delay;
    bool queue = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->deadline = when;
        // With an entry due at 5 s, a deadline of 10 s queues nothing, as the 5 s entry requeues
        // itself when it fires; a deadline of 2 s needs a second entry.
        if (when < state_->queuedFor) {
            state_->queuedFor = when;
            queue = true;
        }
    }
    if (delay <= std::chrono::steady_clock::duration::zero()) {
        state_->cancel();
        return;
    }
    if (queue)
        Detail::CancellationTimer::instance().schedule(state_, when);
}

bool CancellationSource::isCancellationRequested() const noexcept
{
    return state_->source.stop_requested();
}

} // namespace Orvo::Domain
