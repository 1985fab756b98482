#pragma once

// A time provider whose clock moves only when a test says so; for the application layer's tests.

#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Threading/TimeProvider.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvo::Tests {

class ManualTime final : public Application::TimeProvider {
public:
    explicit ManualTime(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC))
        : now_(std::move(start))
    {
    }

    QDateTime utcNow() const override { return now_; }

    QCoro::Task<> delayAsync(std::chrono::milliseconds delay, Domain::CancellationToken token) override
    {
        token.throwIfCancellationRequested();
        auto gate = std::make_shared<Application::AsyncSemaphore>(0);
        waits_.push_back({ now_.addMSecs(delay.count()), gate });
        if (delay.count() <= 0)
            advance(std::chrono::milliseconds(0));
        co_await gate->waitAsync(std::move(token));
    }

    // Moves the clock on and lets every wait whose time has come go on (through its thread's event loop).
    void advance(std::chrono::milliseconds by)
    {
        now_ = now_.addMSecs(by.count());
        auto due = std::stable_partition(
            waits_.begin(), waits_.end(), [this](const Wait& wait) { return wait.until > now_; });
        for (auto wait = due; wait != waits_.end(); ++wait)
            wait->gate->release();
        waits_.erase(due, waits_.end());
    }

    // Waits not yet due (cancelled ones included until their time comes).
    int pending() const { return int(waits_.size()); }

private:
    struct Wait {
        QDateTime until;
        std::shared_ptr<Application::AsyncSemaphore> gate;
    };
    QDateTime now_;
    std::vector<Wait> waits_;
};

} // namespace Orvo::Tests
