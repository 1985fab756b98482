#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QDateTime>

#include <memory>

namespace Orvo::Application {
class TimeProvider;
}

namespace Orvo::Desktop {

// When the busy bar shows. It shows at once when work starts (active becomes true); when the work ends it stays
// until the animation cycle in progress is complete, counted in whole cycles from the moment it was shown, at least
// one, and then hides unless work started again meanwhile. A start during a pending hide cancels the hide and does
// not restart the animation. Each show turns indeterminate off and on again, which restarts the sweep from its
// beginning. Times come from the process's time provider (tests move it by hand). UI thread only.
class BusyBarTiming : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Work is running.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)
    // One animation cycle in milliseconds; zero or less counts as 1 ms.
    Q_PROPERTY(int cycle READ cycle WRITE setCycle NOTIFY cycleChanged FINAL)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool indeterminate READ isIndeterminate NOTIFY indeterminateChanged FINAL)
    // A hide is waiting for the end of the cycle.
    Q_PROPERTY(bool hidePending READ isHidePending NOTIFY hidePendingChanged FINAL)

public:
    explicit BusyBarTiming(QObject* parent = nullptr);
    ~BusyBarTiming() override;

    // The clock and the waits every busy bar uses; the system's unless a test set its own. Null puts the system's
    // back.
    static void useTime(std::shared_ptr<Application::TimeProvider> time);

    bool isActive() const noexcept { return active_; }
    void setActive(bool active);
    int cycle() const noexcept { return cycle_; }
    void setCycle(int cycle);
    bool isShown() const noexcept { return shown_; }
    bool isIndeterminate() const noexcept { return indeterminate_; }
    bool isHidePending() const noexcept { return hidePending_; }

signals:
    void activeChanged();
    void cycleChanged();
    void shownChanged();
    void indeterminateChanged();
    void hidePendingChanged();

private:
    void show();
    void scheduleHide();
    void stopPendingHide();
    void hideAfterWait(quint64 wait);
    void setShown(bool shown);
    void setIndeterminate(bool indeterminate);
    void setHidePending(bool pending);

    bool active_ = false;
    int cycle_ = 1000;
    bool shown_ = false;
    bool indeterminate_ = true;
    bool hidePending_ = false;
    QDateTime shownAt_;
    // Which pending hide counts: a stopped one finds the number moved on when its wait ends.
    std::shared_ptr<quint64> hides_ = std::make_shared<quint64>(0);
    // Ends the pending hide's wait when it stops counting, so no wait outlives the bar.
    std::unique_ptr<Domain::CancellationSource> pendingWait_;
};

} // namespace Orvo::Desktop
