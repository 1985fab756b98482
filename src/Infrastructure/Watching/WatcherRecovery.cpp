/*
 * Calls the callback at once when a watcher fails, then again after each period from one timer
 * thread until watching works again. The public methods change the failure state under gate_ and
 * notify wake_; tick() sleeps on wake_ and reads that state afresh whenever it wakes.
 */
#include "Infrastructure/Watching/WatcherRecovery.h"

namespace Orvo::Infrastructure {

WatcherRecovery::WatcherRecovery(std::function<void()> callback, std::chrono::milliseconds period)
    : callback_(std::move(callback))
    , period_(period)
    , timer_([this] { tick(); })
{
}

WatcherRecovery::~WatcherRecovery()
{
    dispose();
}

void WatcherRecovery::start()
{
    {
        const std::lock_guard lock(gate_);
        if (disposed_)
            return;
        startFailed_ = true;
        startPolling();
    }
    callback_();
}

void WatcherRecovery::dropped(int watcher)
{
    {
        const std::lock_guard lock(gate_);
        if (disposed_)
            return;
        failed_.insert(watcher);
        startPolling();
    }
    callback_();
}

void WatcherRecovery::heard(int watcher)
{
    const std::lock_guard lock(gate_);
    // With watchers 1 and 2 in error, heard(1) leaves {2} and polling goes on; heard(2) empties
    // the set and ends it, unless start() was called.
    if (disposed_ || failed_.erase(watcher) == 0 || startFailed_ || !failed_.empty())
        return;
    polling_ = false;
    wake_.notify_all();
}

bool WatcherRecovery::isPolling() const
{
    const std::lock_guard lock(gate_);
    return polling_;
}

void WatcherRecovery::dispose()
{
    {
        const std::lock_guard lock(gate_);
        if (disposed_)
            return;
        disposed_ = true;
        wake_.notify_all();
    }
    timer_.join();
}

void WatcherRecovery::startPolling()
{
    polling_ = true;
    next_ = std::chrono::steady_clock::now() + period_;
    wake_.notify_all();
}

void WatcherRecovery::tick()
{
    std::unique_lock lock(gate_);
    while (!disposed_) {
        if (!polling_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, next_) == std::cv_status::no_timeout || disposed_ || !polling_
            || std::chrono::steady_clock::now() < next_)
            continue;
        // Counts from the planned time, not from now: after a call due at 5000 ms the next is due
        // at 10000 ms, even if this wake-up came late.
        next_ += period_;
        lock.unlock();
        callback_();
        lock.lock();
    }
}

} // namespace Orvo::Infrastructure
