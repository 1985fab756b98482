#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace Orvo::Infrastructure {

// Falls back to full re-reads when watching fails: a watcher that could not start means a full re-read at once and
// every period for good; a watcher that reported an error means the same until it is heard from again (and no other
// is in error). The callback runs on the caller's thread or the recovery's timer thread, never under its lock; it
// must not dispose the recovery.
class WatcherRecovery {
public:
    static constexpr std::chrono::milliseconds defaultPeriod { 5000 };

    explicit WatcherRecovery(std::function<void()> callback, std::chrono::milliseconds period = defaultPeriod);
    ~WatcherRecovery();
    WatcherRecovery(const WatcherRecovery&) = delete;
    WatcherRecovery& operator=(const WatcherRecovery&) = delete;

    // A watcher failed to start.
    void start();
    // The watcher reported an error.
    void dropped(int watcher);
    // The watcher reported a change.
    void heard(int watcher);
    bool isPolling() const;
    // Stops the timer; nothing is called back afterwards. Safe to call twice.
    void dispose();

private:
    void startPolling();
    void tick();

    mutable std::mutex gate_;
    std::condition_variable wake_;
    std::function<void()> callback_;
    std::chrono::milliseconds period_;
    std::set<int> failed_;
    bool startFailed_ = false;
    bool polling_ = false;
    bool disposed_ = false;
    std::chrono::steady_clock::time_point next_ {};
    std::thread timer_;
};

} // namespace Orvo::Infrastructure
