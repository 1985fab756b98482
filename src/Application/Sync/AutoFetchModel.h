#pragma once

#include "Application/Live/Repository.h"
#include "Application/Sync/AutoFetchSchedule.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class LayoutPreferences;
class RemotesModel;
class StatusBarState;
class TimeProvider;

// Fetches the followed repository's upstream in the background at the chosen interval, never prompting and never
// taking the repository's write slot: a tick every 5 seconds asks the schedule whether a fetch is due and runs one
// quiet fetch through the remotes model, limited to 90 seconds. Failures back off; a refused sign-in stops the
// automatic fetch with a notice until a fetch, pull, push, force push or account choice succeeds. A write that
// starts cancels a running automatic fetch without counting it. One for the process, pointed at each repository
// shown; every wait and "now" come from the time provider. UI thread only.
class AutoFetchModel final : public QObject {
    Q_OBJECT
    // An AutoFetchInterval value.
    Q_PROPERTY(int interval READ intervalMinutes NOTIFY intervalChanged FINAL)
    Q_PROPERTY(bool isStopped READ isStopped NOTIFY isStoppedChanged FINAL)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY isFetchingChanged FINAL)

public:
    static constexpr std::chrono::seconds tick { 5 };
    static constexpr std::chrono::seconds fetchLimit { 90 };
    static inline const QString stoppedNotice
        = QStringLiteral("Automatic fetch stopped: Git could not sign in to the remote. Check the account in the sync "
                         "panel or in Settings, then Fetch to resume.");

    // Follows the interval the preferences hold; the preferences and the status bar outlive the model.
    AutoFetchModel(LayoutPreferences& preferences, std::shared_ptr<StatusBarState> statusBar,
        std::shared_ptr<TimeProvider> time, QObject* parent = nullptr);
    ~AutoFetchModel() override;

    Domain::AutoFetchInterval interval() const noexcept { return schedule_.interval; }
    int intervalMinutes() const noexcept { return static_cast<int>(schedule_.interval); }
    bool isStopped() const noexcept { return schedule_.isStopped; }
    bool isFetching() const noexcept { return running_ != nullptr; }
    // The followed repository's schedule.
    const AutoFetchSchedule& schedule() const noexcept { return schedule_; }
    // The followed repository; none before the first follow or after following none.
    Repository* repository() const noexcept { return repository_; }

    // Follows another repository (none: nothing) with a fresh schedule that keeps only the interval; a running
    // automatic fetch is cancelled without counting.
    void follow(Repository* repository);
    // Starts the loop of ticks; once only, also after stop.
    void run();
    // The main window was activated: fetches when the loop runs and the last success is 15 seconds old.
    QCoro::Task<> activatedAsync();
    // One tick of the loop: fetches when due.
    QCoro::Task<> tickAsync();
    // Starts an automatic fetch unless one runs, no repository is followed or its remotes may not fetch quietly;
    // ends when it has ended.
    QCoro::Task<> fetchAsync();
    // Ends the loop for good and cancels a running automatic fetch without counting it.
    void stop();

signals:
    void intervalChanged();
    void isStoppedChanged();
    void isFetchingChanged();

private:
    void followPreference();
    QCoro::Task<> loopAsync(Domain::CancellationToken token);
    QCoro::Task<> runAsync(RemotesModel& remotes);
    void failed(bool authentication);
    // Applies the change to the schedule; when that ended the stop, clears the stop notice (only while the status
    // bar still shows it) and says so.
    void resumed(const std::function<void(AutoFetchSchedule&)>& change);
    void followFetched(const QDateTime& at);
    void followWriting();
    void followWritten();
    void cancelQuietly();

    LayoutPreferences& preferences_;
    std::shared_ptr<StatusBarState> statusBar_;
    std::shared_ptr<TimeProvider> time_;
    AutoFetchSchedule schedule_;
    // One automatic fetch: its cancellation (the 90-second limit included) and whether the model itself cancelled it.
    struct RunningFetch {
        Domain::CancellationSource source;
        bool quiet = false;
    };

    std::shared_ptr<RunningFetch> running_;
    std::unique_ptr<Domain::CancellationSource> loop_;
    QPointer<Repository> repository_;
    QList<QMetaObject::Connection> subscriptions_;
};

} // namespace Orvo::Application
