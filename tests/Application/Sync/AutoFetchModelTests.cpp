// The automatic fetch over a real repository whose bare remote is reached through a stand-in SSH client (it serves
// the request with the local git, refuses the key, cannot connect, or stays silent until killed), on a clock the
// test moves by hand.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Support/CaseNames.h"
#include "Support/ManualTime.h"
#include "Support/SnapshotReads.h"
#include "Support/TaskOutcomes.h"
#include "SyncRig.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace Orvo::Tests {
namespace {

using Application::AutoFetchModel;
using Application::LayoutPreferences;
using Application::StatusBarState;
using Domain::AutoFetchInterval;
using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Runs automatic fetches as real git transfers whose end the test picks, without any network.
// AutoFetchRig points git at a shell script that reads one word from a file beside it, so answer()
// can change the remote's behaviour between two ticks of the same test. The model, the preferences
// and the sync rig share one ManualTime, which lets the tests check a wait just before and exactly
// at its end. A test drives the model through its loop with run() and step(), or awaits
// tickAsync() and activatedAsync() directly, then reads the schedule, the stop flag, the notice
// and the count of fetches.
const QString stoppedNotice = u"Automatic fetch stopped: Git could not sign in to the remote. Check the account in "
                              u"the sync panel or in Settings, then Fetch to resume."_s;

// How the remote answers the next transfer.
enum class Answer { Serve, RefuseKey, Unreachable, Silent };

class AutoFetchRig {
public:
    explicit AutoFetchRig(int minutes = 1)
    {
        // Git passes the remote command as the last argument, for example git-upload-pack with the
        // quoted path; the loop leaves it in last, and the script runs it locally, ignoring the
        // host. The word serve has no branch of its own and simply falls through to that. Status
        // 255 is what ssh gives for its own errors. The silent branch uses exec, so that killing
        // the process ends the sleep itself and not just a shell around it.
        makeExecutable(folder.filePath(u"ssh"_s),
            "#!/bin/sh\n"
            "dir=$(dirname \"$0\")\n"
            "case \"$(cat \"$dir/answer\")\" in\n"
            "refuse) echo 'git@nowhere.example: Permission denied (publickey).' >&2; exit 255;;\n"
            "unreachable) echo 'ssh: connect to host nowhere.example port 22: Connection refused' >&2; exit 255;;\n"
            "silent) touch \"$dir/started\"; exec sleep 600;;\n"
            "esac\n"
            "for last in \"$@\"; do :; done\n"
            "exec sh -c \"$last\"\n");
        answer(Answer::Serve);
        sync.local.git({ u"config"_s, u"core.sshCommand"_s, folder.filePath(u"ssh"_s) });
        // The host:path form makes git go through core.sshCommand; a plain local path would bypass
        // the script.
        sync.local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, u"nowhere.example:"_s + sync.remote.root() });
        preferences.setAutoFetchMinutes(minutes);
        sync.open();
        model.follow(sync.rig.repository.get());
        // Connected to the remotes model of sync alone, so a fetch in the repository held by other
        // would not be counted.
        QObject::connect(&sync.model(), &Application::RemotesModel::fetched, [this] { ++fetches; });
    }

    void answer(Answer next) const
    {
        QFile file(folder.filePath(u"answer"_s));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // These words must match the case labels of the script. The file is closed on return, so
        // the next transfer reads the whole word.
        file.write(next == Answer::Serve      ? "serve"
                : next == Answer::RefuseKey   ? "refuse"
                : next == Answer::Unreachable ? "unreachable"
                                              : "silent");
    }

    // Awaits a tick, an activation or a fetch, and the overview read it started.
    void settle(QCoro::Task<> task) const
    {
        // The outcome is dropped, so a task that ends with an exception shows up only in the
        // expectations that follow.
        awaitCompletion(std::move(task));
        sync.settle();
    }

    // Moves the clock on and lets the loop's tick, and the fetch it started, end.
    void step(std::chrono::milliseconds by) const
    {
        sync.time->advance(by);
        // The dispatched tick has to run before the wait below: until it starts a fetch,
        // isFetching() is false and the wait would end at once. A tick that is not due passes
        // through the same way.
        sync.rig.runDispatched();
        runEventsUntil([this] { return !model.isFetching(); });
        sync.settle();
    }

    // Starts a tick whose fetch stays silent; returns once git reached the remote.
    QCoro::Task<> silentTick()
    {
        answer(Answer::Silent);
        QCoro::Task<> ticking = model.tickAsync();
        // The script creates this file when it is reached, and nothing here removes it, so the
        // wait proves something only for the first silent tick of a rig. The caller must end the
        // fetch and await the returned task.
        runEventsUntil([this] { return QFileInfo::exists(folder.filePath(u"started"_s)); });
        return ticking;
    }

    QDateTime now() const { return sync.time->utcNow(); }
    const Application::AutoFetchSchedule& schedule() const { return model.schedule(); }
    StatusBarState& statusBar() const { return *sync.rig.statusBar; }

    // Declared first and so destroyed last: the script and its answer file outlast everything that
    // may still run git.
    QTemporaryDir folder;
    SyncRig sync;
    // A repository the model may follow instead.
    std::unique_ptr<Application::Repository> other;
    // The preferences and the model take the status bar and clock from sync, and the model takes
    // the preferences, so these three must keep their order.
    LayoutPreferences preferences { nullptr, sync.rig.statusBar, sync.time };
    AutoFetchModel model { preferences, sync.rig.statusBar, sync.time };
    // Successful fetches the remotes model recorded.
    int fetches = 0;
};

TEST(AutoFetchModelTest, FollowsTheChosenIntervalAndCountsAnUndefinedOneAsOneMinute)
{
    const auto time = std::make_shared<ManualTime>();
    const auto statusBar = std::make_shared<StatusBarState>();
    LayoutPreferences preferences(nullptr, statusBar, time);
    // Set before the model exists, so the next expectation shows that the model reads the value
    // when built and does not wait for a change.
    preferences.setAutoFetchMinutes(15);
    AutoFetchModel model(preferences, statusBar, time);
    EXPECT_EQ(model.interval(), AutoFetchInterval::FifteenMinutes);
    int raised = 0;
    QObject::connect(&model, &AutoFetchModel::intervalChanged, [&raised] { ++raised; });

    // The intervals run 15, 1, off, 5 and 1 minutes, so each step differs from the one before and
    // the signal comes four times. Both 3 and -1 are undefined and count as one minute.
    for (const auto& [minutes, interval] :
        { std::pair { 3, AutoFetchInterval::OneMinute }, std::pair { 0, AutoFetchInterval::Off },
            std::pair { 5, AutoFetchInterval::FiveMinutes }, std::pair { -1, AutoFetchInterval::OneMinute } }) {
        preferences.setAutoFetchMinutes(minutes);
        EXPECT_EQ(model.interval(), interval) << minutes;
        EXPECT_EQ(model.schedule().interval, interval) << minutes;
    }
    EXPECT_EQ(raised, 4);
}

TEST(AutoFetchModelTest, TheFirstTickAfterRunFetchesAndTheNextWaitsAFullInterval)
{
    AutoFetchRig rig;
    const QString theirs = rig.sync.pushFromElsewhere();
    rig.model.run();
    // A repeated run must not disturb the timing: the counts below are those of a single loop.
    rig.model.run();

    // The first tick comes five seconds after run: nothing at 4.9 s, a fetch at 5.0 s. With no
    // success recorded yet, that tick is due at once, whatever the interval.
    rig.step(4900ms);
    EXPECT_EQ(rig.fetches, 0);
    rig.step(100ms);
    EXPECT_EQ(rig.fetches, 1);
    EXPECT_EQ(rig.schedule().lastSuccess, rig.now());
    EXPECT_EQ(rig.sync.local.git({ u"rev-parse"_s, u"origin/main"_s }).text(), theirs);
    // The sync panel's counts were read again after the fetch.
    ASSERT_TRUE(rig.sync.model().overview().state);
    // The one commit pushed from elsewhere is now in origin/main but not in the local branch.
    EXPECT_EQ(rig.sync.model().overview().state->behind, 1);

    // Eleven ticks of 5 s make 55 s since the success, still short of the minute; the twelfth
    // reaches 60 s and fetches.
    for (int tick = 0; tick < 11; ++tick)
        rig.step(5s);
    EXPECT_EQ(rig.fetches, 1);
    rig.step(5s);
    EXPECT_EQ(rig.fetches, 2);

    // Off: neither ticks nor activations fetch.
    rig.preferences.setAutoFetchMinutes(0);
    // Thirty ticks make 150 s, more than twice the interval that applied before.
    for (int tick = 0; tick < 30; ++tick)
        rig.step(5s);
    rig.settle(rig.model.activatedAsync());
    EXPECT_EQ(rig.fetches, 2);
}

TEST(AutoFetchModelTest, FailuresBackOffFromTheLastOneWhateverTheInterval)
{
    AutoFetchRig rig(15);
    rig.answer(Answer::Unreachable);
    rig.settle(rig.model.tickAsync());
    EXPECT_EQ(rig.schedule().failureCount, 1);
    EXPECT_FALSE(rig.model.isStopped());
    // An unreachable remote is retried quietly; unlike a refused key, it neither stops the model
    // nor puts up a notice.
    EXPECT_EQ(rig.statusBar().notice(), QString());

    int failures = 1;
    // The waits after the first five failures; the second 10 shows that they stop growing. Each
    // round ticks 100 ms early, which must not fetch, then exactly on time, which fails again and
    // starts the next wait. The 15 minute interval plays no part.
    for (const std::chrono::minutes wait : { 1min, 2min, 5min, 10min, 10min }) {
        SCOPED_TRACE(failures);
        rig.sync.time->advance(wait - 100ms);
        rig.settle(rig.model.tickAsync());
        EXPECT_EQ(rig.schedule().failureCount, failures);
        rig.sync.time->advance(100ms);
        rig.settle(rig.model.tickAsync());
        EXPECT_EQ(rig.schedule().failureCount, ++failures);
        EXPECT_EQ(rig.schedule().lastFailure, rig.now());
    }

    // The remote answers again: the next due fetch succeeds and the interval applies from it.
    rig.answer(Answer::Serve);
    rig.sync.time->advance(10min);
    rig.settle(rig.model.tickAsync());
    EXPECT_EQ(rig.fetches, 1);
    EXPECT_EQ(rig.schedule().failureCount, 0);
    EXPECT_EQ(rig.schedule().lastSuccess, rig.now());
    // One second short of 15 minutes, 899 s after the success, is not due: the shorter waits after
    // a failure no longer apply.
    EXPECT_FALSE(rig.schedule().isDue(rig.now().addSecs(15 * 60 - 1)));
}

TEST(AutoFetchModelTest, AnActivationFetchesFifteenSecondsAfterTheLastSuccessOnceTheLoopRuns)
{
    AutoFetchRig rig(15);
    // Before run an activation does nothing, although no success is recorded and a fetch would be
    // due.
    rig.settle(rig.model.activatedAsync());
    EXPECT_EQ(rig.fetches, 0);

    rig.model.run();
    rig.settle(rig.model.activatedAsync());
    EXPECT_EQ(rig.fetches, 1);
    // At 14.9 s after the success an activation is still too early; at 15.0 s it fetches, long
    // before the 15 minute interval is over.
    rig.sync.time->advance(14900ms);
    rig.settle(rig.model.activatedAsync());
    EXPECT_EQ(rig.fetches, 1);
    rig.sync.time->advance(100ms);
    rig.settle(rig.model.activatedAsync());
    EXPECT_EQ(rig.fetches, 2);
}

// After a refused key stops the automatic fetch, what resumes it.
struct ResumeCase {
    std::string name;
    SyncAction action;
    // Another notice replaced the stop notice before the resumption.
    bool otherNotice;
};

void PrintTo(const ResumeCase& resumeCase, std::ostream* out)
{
    *out << resumeCase.name;
}

// Each case stops the model in the same way, then resumes it by a write of the user's.
class AutoFetchResumption : public testing::TestWithParam<ResumeCase> { };

TEST_P(AutoFetchResumption, ClearsTheStopAndOnlyItsOwnNotice)
{
    const ResumeCase& resumeCase = GetParam();
    AutoFetchRig rig(15);
    rig.settle(rig.model.tickAsync());
    const QDateTime succeeded = rig.now();
    ASSERT_EQ(rig.schedule().lastSuccess, succeeded);
    // Created after the first success, so it counts one change for the stop and a second for the
    // resumption.
    QSignalSpy stoppedChanged(&rig.model, &AutoFetchModel::isStoppedChanged);

    rig.sync.time->advance(15min);
    rig.answer(Answer::RefuseKey);
    rig.settle(rig.model.tickAsync());
    // A single refusal is enough to stop, with no row of retries first.
    EXPECT_TRUE(rig.model.isStopped());
    EXPECT_EQ(rig.schedule().failureCount, 1);
    EXPECT_EQ(rig.statusBar().notice(), stoppedNotice);
    EXPECT_EQ(stoppedChanged.count(), 1);

    // Stopped: no tick fetches, however long it waits.
    rig.answer(Answer::Serve);
    // A whole day is past the interval and the longest wait after a failure, so the stop alone can
    // be what holds the tick back.
    rig.sync.time->advance(24h);
    rig.settle(rig.model.tickAsync());
    EXPECT_EQ(rig.schedule().failureCount, 1);
    EXPECT_EQ(rig.fetches, 1);

    if (resumeCase.otherNotice)
        rig.statusBar().setNotice(u"Something else happened."_s);
    if (resumeCase.action == SyncAction::Push) {
        // A push needs something to send; the refresh and the settling let the sync state take in
        // the new commit before the write.
        rig.sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
        rig.sync.rig.refresh();
        rig.sync.settle();
    }
    const std::optional<Domain::GitWriteResult> written = rig.sync.synchronize(resumeCase.action, true);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->outcome, GitWriteOutcome::Succeeded) << written->message.toStdString();

    EXPECT_FALSE(rig.model.isStopped());
    EXPECT_EQ(rig.schedule().failureCount, 0);
    EXPECT_EQ(stoppedChanged.count(), 2);
    // Only the stop notice is taken away. A text that replaced it belongs to something else and
    // stays.
    EXPECT_EQ(rig.statusBar().notice(), resumeCase.otherNotice ? u"Something else happened."_s : QString());
    // A fetch records its success; a push leaves the earlier one, so the next tick is due from it.
    EXPECT_EQ(rig.schedule().lastSuccess, resumeCase.action == SyncAction::Fetch ? rig.now() : succeeded);
    // After a push the last success is 24 hours and 15 minutes old, so a fetch is due at once;
    // after a fetch it is this very moment, so none is.
    EXPECT_EQ(rig.schedule().isDue(rig.now()), resumeCase.action == SyncAction::Push);
}

INSTANTIATE_TEST_SUITE_P(AutoFetch, AutoFetchResumption,
    testing::Values(ResumeCase { "AFetch", SyncAction::Fetch, false },
        ResumeCase { "AFetchAfterAnotherNotice", SyncAction::Fetch, true },
        ResumeCase { "APush", SyncAction::Push, false }),
    CaseName());

TEST(AutoFetchModelTest, FollowingAnotherRepositoryStartsAfreshButLeavesTheNotice)
{
    AutoFetchRig rig(5);
    rig.answer(Answer::RefuseKey);
    rig.settle(rig.model.tickAsync());
    ASSERT_TRUE(rig.model.isStopped());
    QSignalSpy stoppedChanged(&rig.model, &AutoFetchModel::isStoppedChanged);

    // Kept in the rig, because the model is given a plain pointer and the repository must stay
    // alive while it is followed.
    rig.other = rig.sync.rig.makeRepository(nullptr);
    rig.model.follow(rig.other.get());
    EXPECT_FALSE(rig.model.isStopped());
    EXPECT_EQ(stoppedChanged.count(), 1);
    EXPECT_EQ(rig.schedule().failureCount, 0);
    EXPECT_EQ(rig.schedule().lastSuccess, std::nullopt);
    EXPECT_EQ(rig.model.interval(), AutoFetchInterval::FiveMinutes);
    // The notice stays although the stop is cleared: following clears the model's own state, not
    // the status bar.
    EXPECT_EQ(rig.statusBar().notice(), stoppedNotice);

    // Back on the first repository, with no success recorded, the first tick fetches.
    rig.answer(Answer::Serve);
    rig.model.follow(rig.sync.rig.repository.get());
    rig.settle(rig.model.tickAsync());
    // The refused attempt counts for nothing any more: the first repository also starts with a
    // fresh schedule when it is followed again.
    EXPECT_EQ(rig.fetches, 1);
}

TEST(AutoFetchModelTest, AFetchThatOutlivesItsLimitCountsOneFailureWithoutStopping)
{
    AutoFetchRig rig;
    QCoro::Task<> ticking = rig.silentTick();
    EXPECT_TRUE(rig.model.isFetching());
    // The limit is 90 seconds on the test's clock: at 89 the fetch still runs, and one more second
    // ends it.
    rig.sync.time->advance(89s);
    rig.sync.rig.runDispatched();
    EXPECT_TRUE(rig.model.isFetching());

    rig.sync.time->advance(1s);
    // This returns because the model ends the transfer; the script itself would sleep on for ten
    // real minutes.
    rig.settle(std::move(ticking));
    EXPECT_FALSE(rig.model.isFetching());
    // Running out of time is an ordinary failure, so it is retried later and does not stop the
    // model as a refused key does.
    EXPECT_EQ(rig.schedule().failureCount, 1);
    EXPECT_FALSE(rig.model.isStopped());
    EXPECT_EQ(rig.schedule().lastSuccess, std::nullopt);
}

// What cancels a running automatic fetch on the model's own account.
struct CancelCase {
    std::string name;
    std::function<void(AutoFetchRig&)> cancel;
    // The schedule keeps the success from before (following another repository starts a new one).
    bool keepsSuccess;
};

void PrintTo(const CancelCase& cancelCase, std::ostream* out)
{
    *out << cancelCase.name;
}

// Each case starts from one recorded success and interrupts a second fetch that has already
// reached the remote.
class AutoFetchCancelFaultTest : public testing::TestWithParam<CancelCase> { };

TEST_P(AutoFetchCancelFaultTest, CountsNeitherAFailureNorASuccess)
{
    const CancelCase& cancelCase = GetParam();
    AutoFetchRig rig;
    rig.settle(rig.model.tickAsync());
    const QDateTime succeeded = rig.now();
    // The default interval is one minute, so exactly now the next tick is due and really starts a
    // transfer.
    rig.sync.time->advance(1min);
    QCoro::Task<> ticking = rig.silentTick();
    ASSERT_TRUE(rig.model.isFetching());

    cancelCase.cancel(rig);
    rig.settle(std::move(ticking));

    EXPECT_FALSE(rig.model.isFetching());
    EXPECT_EQ(rig.schedule().failureCount, 0);
    EXPECT_FALSE(rig.model.isStopped());
    EXPECT_EQ(rig.schedule().lastSuccess, cancelCase.keepsSuccess ? std::optional(succeeded) : std::nullopt);
    // The one success is from before; the cancelled fetch does not add to it.
    EXPECT_EQ(rig.fetches, 1);
    // Killing git in the middle of a transfer must leave the local object store intact.
    EXPECT_EQ(rig.sync.local.git({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(AutoFetch, AutoFetchCancelFaultTest,
    testing::Values(CancelCase { "AWriteStarts",
                        [](AutoFetchRig& rig) {
                            // The commit waits for the cancelled fetch to end, then goes ahead.
                            rig.sync.local.write(u"b.txt"_s, "b\n");
                            rig.sync.local.git({ u"add"_s, u"b.txt"_s });
                            // Planned after the add, so that the snapshot the commit is based on
                            // already has b.txt staged.
                            const Snapshot planned = plannedOn(rig.sync.local);
                            rig.sync.rig.repository->apply(planned);
                            const std::optional<Domain::GitWriteResult> committed
                                = rig.sync.rig.write(commitRequest(planned, u"Second"_s));
                            // A failed ASSERT leaves just this lambda; the test body still awaits
                            // the tick and checks the schedule.
                            ASSERT_TRUE(committed);
                            EXPECT_EQ(committed->outcome, GitWriteOutcome::Succeeded)
                                << committed->message.toStdString();
                            EXPECT_EQ(rig.sync.local.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Second"_s);
                        },
                        true },
        CancelCase { "AnotherRepositoryIsFollowed",
            [](AutoFetchRig& rig) {
                rig.other = rig.sync.rig.makeRepository(nullptr);
                rig.model.follow(rig.other.get());
                // Going back to the first repository while its fetch is still ending must not
                // bring back its old success: each follow starts a new schedule.
                rig.model.follow(rig.sync.rig.repository.get());
            },
            false },
        CancelCase { "TheModelStops", [](AutoFetchRig& rig) { rig.model.stop(); }, true }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
