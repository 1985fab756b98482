/*
 * Fetches from the remotes of the followed repository in the background. A loop wakes at every
 * tick, asks the schedule whether a fetch is due and, if so, runs one under a time limit. Failures
 * are entered in the schedule by runAsync, while successes arrive through the remotes model's
 * fetched signal. Once the schedule has stopped, a successful fetch, certain successful writes or
 * a change of repository start it again. A fetch cancelled by a write, a change of repository or
 * stop is marked quiet, and its result is dropped.
 */
#include "Application/Sync/AutoFetchModel.h"

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"
#include "Application/Threading/TimeProvider.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Writes/WriteRequests.h"

#include <utility>

namespace Orvo::Application {
namespace {

// The number comes from the preferences and may match no enumerator; casting it is allowed, and
// the switch then falls through to false. followPreference replaces such a number by one minute.
bool isDefinedInterval(int minutes)
{
    switch (static_cast<Domain::AutoFetchInterval>(minutes)) {
    case Domain::AutoFetchInterval::Off:
    case Domain::AutoFetchInterval::OneMinute:
    case Domain::AutoFetchInterval::FiveMinutes:
    case Domain::AutoFetchInterval::FifteenMinutes: return true;
    }
    return false;
}

// Cancels the fetch once its time on the clock is up; ends quietly when the limit itself is cancelled.
QCoro::Task<> limitAsync(std::shared_ptr<TimeProvider> time, std::shared_ptr<Domain::CancellationSource> fetch,
    Domain::CancellationToken token)
{
    try {
        QCoro::Task<> waiting = time->delayAsync(AutoFetchModel::fetchLimit, std::move(token));
        co_await std::move(waiting);
        // Cancels without marking the fetch quiet, so one that runs out of time is treated by
        // runAsync like any other that throws or does not succeed.
        fetch->cancel();
    } catch (...) {
    }
}

// A write whose success ends the stop by itself: the ones that reach the remote without fetching.
bool resumesAfterWrite(const std::optional<WriteOutcome>& last)
{
    // A write without a result, or with any outcome but success, leaves the stop in place: a
    // refused push does not resume the fetches.
    if (!last || !last->result || last->result->outcome != Domain::GitWriteOutcome::Succeeded)
        return false;
    // Null for a request of another kind, so a successful write that is no sync request does not
    // resume either.
    const Domain::SyncRequest* sync = last->request.as<Domain::SyncRequest>();
    return sync
        && (sync->action == Domain::SyncAction::Push || sync->action == Domain::SyncAction::SelectAccount
            || sync->action == Domain::SyncAction::ForcePush);
}

} // namespace

AutoFetchModel::AutoFetchModel(LayoutPreferences& preferences, std::shared_ptr<StatusBarState> statusBar,
    std::shared_ptr<TimeProvider> time, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
    , statusBar_(std::move(statusBar))
    , time_(std::move(time))
{
    // Called once by hand, because the signal reports only later changes.
    followPreference();
    connect(&preferences, &LayoutPreferences::autoFetchMinutesChanged, this, &AutoFetchModel::followPreference);
}

AutoFetchModel::~AutoFetchModel()
{
    stop();
}

void AutoFetchModel::followPreference()
{
    const int minutes = preferences_.autoFetchMinutes();
    // Only the interval is replaced; a stop and the rest of the schedule's state stay as they are.
    schedule_.interval = isDefinedInterval(minutes) ? static_cast<Domain::AutoFetchInterval>(minutes)
                                                    : Domain::AutoFetchInterval::OneMinute;
    emit intervalChanged();
}

void AutoFetchModel::follow(Repository* repository)
{
    // Must come before the schedule is replaced: the running fetch belongs to the previous
    // repository, and its failure must not count against the new one.
    cancelQuietly();
    const bool wasStopped = schedule_.isStopped;
    // Everything but the interval starts afresh, so the new repository inherits no stop.
    schedule_ = AutoFetchSchedule { .interval = schedule_.interval };
    if (wasStopped)
        emit isStoppedChanged();
    for (const QMetaObject::Connection& subscription : std::as_const(subscriptions_))
        disconnect(subscription);
    subscriptions_.clear();
    repository_ = repository;
    if (!repository)
        return;
    subscriptions_.append(connect(repository, &Repository::isWritingChanged, this, &AutoFetchModel::followWriting));
    subscriptions_.append(
        connect(&repository->writer(), &RepositoryWriter::lastWriteChanged, this, &AutoFetchModel::followWritten));
    subscriptions_.append(
        connect(&repository->remotes(), &RemotesModel::fetched, this, &AutoFetchModel::followFetched));
}

void AutoFetchModel::run()
{
    // stop cancels the loop but keeps loop_, so a later run does not start another.
    if (loop_)
        return;
    loop_ = std::make_unique<Domain::CancellationSource>();
    // Runs on by itself until the loop is cancelled.
    loopAsync(loop_->token());
}

QCoro::Task<> AutoFetchModel::loopAsync(Domain::CancellationToken token)
{
    // The coroutine may outlive the model. It keeps its own pointer to the clock and tests self
    // after each wait before it touches a member.
    const QPointer<AutoFetchModel> self(this);
    const std::shared_ptr<TimeProvider> time = time_;
    for (;;) {
        try {
            QCoro::Task<> waiting = time->delayAsync(tick, token);
            co_await std::move(waiting);
        } catch (...) {
            co_return;
        }
        if (!self || token.isCancellationRequested())
            co_return;
        // The tick is awaited, so the next delay begins only when the fetch has ended and ticks do
        // not pile up. After a fetch of 40 seconds the next check comes 40 seconds later than it
        // otherwise would.
        QCoro::Task<> ticking = tickAsync();
        co_await std::move(ticking);
        if (!self)
            co_return;
    }
}

QCoro::Task<> AutoFetchModel::activatedAsync()
{
    // Without a started loop an activation fetches nothing. The function is no coroutine itself:
    // it decides during the call and returns an empty task when there is nothing to do.
    if (!loop_ || !schedule_.isDueOnActivation(time_->utcNow()))
        return []() -> QCoro::Task<> { co_return; }();
    return fetchAsync();
}

QCoro::Task<> AutoFetchModel::tickAsync()
{
    if (!schedule_.isDue(time_->utcNow()))
        return []() -> QCoro::Task<> { co_return; }();
    return fetchAsync();
}

QCoro::Task<> AutoFetchModel::fetchAsync()
{
    // running_ stays set until a cancelled fetch has really ended, so two never overlap, even
    // across a change of repository.
    if (running_ || !repository_ || !repository_->remotes().canFetchQuietly())
        return []() -> QCoro::Task<> { co_return; }();
    return runAsync(repository_->remotes());
}

QCoro::Task<> AutoFetchModel::runAsync(RemotesModel& remotes)
{
    const QPointer<AutoFetchModel> self(this);
    const std::shared_ptr<RunningFetch> fetch = std::make_shared<RunningFetch>();
    const std::shared_ptr<Domain::CancellationSource> limit = std::make_shared<Domain::CancellationSource>();
    running_ = fetch;
    emit isFetchingChanged();
    // The limit runs on the application's clock, so it cancels through a source of its own.
    const auto fetchSource = std::shared_ptr<Domain::CancellationSource>(fetch, &fetch->source);
    // Not awaited: the limit runs beside the fetch. Its pointer shares ownership of the whole
    // RunningFetch, so the source it cancels exists as long as it needs it.
    limitAsync(time_, fetchSource, limit->token());

    // The repository, and its remotes model with it, may go while the fetch runs.
    const QPointer<RemotesModel> fetchedBy(&remotes);
    std::optional<Domain::GitWriteResult> result;
    bool threw = false;
    try {
        QCoro::Task<std::optional<Domain::GitWriteResult>> fetching = remotes.fetchQuietlyAsync(fetch->source.token());
        result = co_await std::move(fetching);
    } catch (...) {
        threw = true;
    }
    // Comes before the test of self, so the limit's wait ends even when the model is gone.
    limit->cancel();
    if (!self)
        co_return;
    if (!fetch->quiet) {
        // The sync panel says why, as it does for a fetch the user asked for.
        if (fetchedBy && (threw || (result && result->outcome != Domain::GitWriteOutcome::Succeeded)))
            fetchedBy->fetchFailed(threw ? QString() : result->message, threw ? QString() : result->details);
        // An exception counts as a failure that is not about credentials. No result without an
        // exception counts as neither failure nor success.
        if (threw)
            failed(false);
        else if (result && result->outcome != Domain::GitWriteOutcome::Succeeded)
            failed(result->refusedCredentials);
        else if (result && fetchedBy && !fetchedBy->isReading())
            // The counts of the sync panel follow what the fetch brought.
            fetchedBy->begin();
    }
    // Reached by quiet fetches too; otherwise running_ would block every later one.
    if (running_ == fetch) {
        running_.reset();
        emit isFetchingChanged();
    }
}

void AutoFetchModel::failed(bool authentication)
{
    schedule_.failed(time_->utcNow(), authentication);
    // A failure that does not yet stop the schedule sets no notice here.
    if (!schedule_.isStopped)
        return;
    if (statusBar_)
        statusBar_->setNotice(stoppedNotice);
    emit isStoppedChanged();
}

void AutoFetchModel::resumed(const std::function<void(AutoFetchSchedule&)>& change)
{
    // Compares the state before and after the change, so only the step from stopped to running is
    // announced. The notice is cleared only while it is still the one about the stop; a newer text
    // stays.
    const bool wasStopped = schedule_.isStopped;
    change(schedule_);
    if (!wasStopped || schedule_.isStopped)
        return;
    if (statusBar_ && statusBar_->notice() == stoppedNotice)
        statusBar_->setNotice(QString());
    emit isStoppedChanged();
}

void AutoFetchModel::followFetched(const QDateTime& at)
{
    resumed([&at](AutoFetchSchedule& schedule) { schedule.succeeded(at); });
}

void AutoFetchModel::followWriting()
{
    // Reacts to the start of a write only; when the write ends, the next tick decides about
    // fetching.
    if (repository_ && repository_->isWriting())
        cancelQuietly();
}

void AutoFetchModel::followWritten()
{
    if (!schedule_.isStopped || !repository_ || !resumesAfterWrite(repository_->writer().lastWrite()))
        return;
    resumed([](AutoFetchSchedule& schedule) { schedule.resume(); });
}

void AutoFetchModel::cancelQuietly()
{
    if (!running_)
        return;
    // Set before cancelling, because the cancellation may continue the waiting fetch at once, and
    // runAsync then reads this mark.
    running_->quiet = true;
    running_->source.cancel();
}

void AutoFetchModel::stop()
{
    // The loop goes first, so no tick can start a new fetch after the running one is cancelled.
    if (loop_)
        loop_->cancel();
    cancelQuietly();
}

} // namespace Orvo::Application
