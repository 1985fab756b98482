/*
 * Turns the active flag into the bar's visibility along two paths: a start shows the bar at once,
 * while a stop works out what is left of the current cycle and hides now or after an awaited
 * delay. A shared counter ties the paths together. Each delayed hide takes a number, and a later
 * start or the destructor moves the counter on, so an outdated hide does nothing when its wait
 * ends.
 */
#include "Desktop/Controls/BusyBarTiming.h"

#include "Application/Threading/TimeProvider.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace Orvo::Desktop {

namespace {

std::shared_ptr<Application::TimeProvider>& busyBarTime()
{
    static std::shared_ptr<Application::TimeProvider> time = Application::TimeProvider::system();
    return time;
}

// Waits, then runs the hide unless the bar is gone or the hide was stopped meanwhile.
QCoro::Task<> hideWhenDue(QPointer<BusyBarTiming> bar, std::shared_ptr<quint64> hides, quint64 number,
    std::shared_ptr<Application::TimeProvider> time, std::chrono::milliseconds wait, Domain::CancellationToken token,
    std::function<void()> hide)
{
    try {
        QCoro::Task<> pause = time->delayAsync(wait, std::move(token));
        co_await std::move(pause);
    } catch (...) {
        // A wait that ends by throwing stops here and hides nothing.
        co_return;
    }
    // The bar is tested first because hide dereferences it; the counter itself is shared and
    // outlives the bar.
    if (bar && *hides == number)
        hide();
}

} // namespace

BusyBarTiming::BusyBarTiming(QObject* parent)
    : QObject(parent)
{
}

BusyBarTiming::~BusyBarTiming()
{
    ++*hides_;
    if (pendingWait_)
        pendingWait_->cancel();
}

void BusyBarTiming::useTime(std::shared_ptr<Application::TimeProvider> time)
{
    busyBarTime() = time ? std::move(time) : Application::TimeProvider::system();
}

void BusyBarTiming::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    emit activeChanged();
    if (active_)
        show();
    else
        scheduleHide();
}

void BusyBarTiming::setCycle(int cycle)
{
    if (cycle_ == cycle)
        return;
    // A hide already waiting keeps its old delay; the new length counts from the next stop.
    cycle_ = cycle;
    emit cycleChanged();
}

void BusyBarTiming::show()
{
    // Comes before the shown check so that a restart drops the pending hide, while shownAt_ still
    // counts from the first show.
    stopPendingHide();
    if (shown_)
        return;
    setIndeterminate(false);
    setShown(true);
    setIndeterminate(true);
    shownAt_ = busyBarTime()->utcNow();
}

void BusyBarTiming::scheduleHide()
{
    if (!shown_)
        return;
    const double cycle = cycle_ > 0 ? double(cycle_) : 1.0;
    const double elapsed = double(shownAt_.msecsTo(busyBarTime()->utcNow()));
    // Rounds up to whole cycles: 2300 ms at a cycle of 1000 gives 3, leaving 700 ms; exactly 2000
    // ms gives 2, leaving nothing, so the bar hides at once.
    double cycles = std::ceil(elapsed / cycle);
    if (std::isnan(cycles))
        cycles = 0;
    cycles = std::min(cycles, double(std::numeric_limits<qint32>::max()));
    const double remaining = cycle * std::max(cycles, 1.0) - elapsed;
    if (remaining <= 0) {
        stopPendingHide();
        setShown(false);
        return;
    }
    stopPendingHide();
    hideAfterWait(quint64(std::ceil(remaining)));
}

void BusyBarTiming::hideAfterWait(quint64 wait)
{
    const quint64 number = ++*hides_;
    setHidePending(true);
    QPointer<BusyBarTiming> self(this);
    if (pendingWait_)
        pendingWait_->cancel();
    pendingWait_ = std::make_unique<Domain::CancellationSource>();
    hideWhenDue(self, hides_, number, busyBarTime(), std::chrono::milliseconds(wait), pendingWait_->token(), [self] {
        self->setHidePending(false);
        // A handler of the signal just emitted may have started work again, so the flag is read
        // only now.
        if (!self->active_)
            self->setShown(false);
    });
}

void BusyBarTiming::stopPendingHide()
{
    ++*hides_;
    if (pendingWait_)
        pendingWait_->cancel();
    setHidePending(false);
}

void BusyBarTiming::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    emit shownChanged();
}

void BusyBarTiming::setIndeterminate(bool indeterminate)
{
    if (indeterminate_ == indeterminate)
        return;
    indeterminate_ = indeterminate;
    emit indeterminateChanged();
}

void BusyBarTiming::setHidePending(bool pending)
{
    if (hidePending_ == pending)
        return;
    hidePending_ = pending;
    emit hidePendingChanged();
}

} // namespace Orvo::Desktop
