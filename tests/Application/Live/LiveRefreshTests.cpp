// Live refresh over a real repository, the real workspace and the real file watcher: what it shows while watching,
// polling, retrying and after a failure, and that a stopped or superseded observation shows nothing more.

#include "Application/Live/LiveRefresh.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Live/SessionRig.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

using namespace Orvo::Application;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace LiveRefreshTesting {

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// One call of the apply function, kept with what was true at that moment, so that a test can check
// it after live refresh has moved on.
struct Applied {
    Snapshot snapshot;
    SnapshotChange change;
    // A kept copy still follows its source: the stop test reads a cancellation from it that was
    // requested after the call.
    CancellationToken token;
    // The workspace held the snapshot when it was handed over.
    bool held = false;
};

// True for any row with this path, whatever its status, so an untracked or deleted file counts
// too. The snapshot must not be null.
bool showsModified(const Snapshot& snapshot, const QString& path)
{
    for (const FileStatus& row : snapshot->files)
        if (row.path == GitPath::fromText(path))
            return true;
    return false;
}

// A repository with one committed file, open in the real workspace, and live refresh handing its snapshots to a
// function that keeps them; the function can be held open or made to fail.
class Followed {
public:
    // The base of most tests here: the constructor leaves an open repository with a first update
    // asked for, but live refresh not started. A test may therefore still set the gate or the
    // failure before it calls start.
    explicit Followed(SessionRigOptions options = {})
        : rig(options)
    {
        repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
        // Failures are thrown because an ASSERT cannot be used in a constructor. Both outcomes are
        // covered: an open that threw, and one that ended with a null snapshot.
        const Settled<Snapshot> opened = awaitOnThisThread(rig.workspace->openAsync(repository.root(), {}));
        if (opened.failure || !*opened.value)
            throw std::runtime_error("the repository did not open");
        // The watcher hands on only what changes after the open: one full re-read asked for, as the end of a write
        // asks, gives live refresh its first snapshot to hand over.
        const std::shared_ptr<WorkspaceState>& state = rig.workspace->state();
        // No paths are given, which asks for a full re-read rather than one of named files.
        if (const std::shared_ptr<IRepositoryChangeSource> source = state->changeSource(state->current()))
            source->signal(std::nullopt);
    }

    // Stands in for the window's way of showing a snapshot. The call is recorded before it can be
    // held, so a test can wait for the entry to appear and then act while the apply is still
    // running.
    QCoro::Task<> applyAsync(Snapshot snapshot, SnapshotChange change, CancellationToken token)
    {
        applied.push_back(
            { .snapshot = snapshot, .change = change, .token = token, .held = rig.workspace->holds(snapshot) });
        // Both settings are taken out before the first suspension, so they hold for this one call.
        // An apply that comes while this one waits finds no gate and no failure and runs straight
        // through, which the restart case needs.
        const std::shared_ptr<AsyncCompletion> held = std::exchange(gate, nullptr);
        const bool fails = std::exchange(failNext, false);
        if (held)
            co_await held->waitAsync();
        // Counted before the throw, so a test can also wait for an apply that fails.
        ++returned;
        if (fails)
            throw std::runtime_error("the status could not be shown");
    }

    // Waits until a snapshot that shows the path changed was applied.
    bool appliedChangeOf(const QString& path)
    {
        // Looks at the newest snapshot alone; earlier ones may have been taken before the change.
        return runUntil([&] { return !applied.empty() && showsModified(applied.back().snapshot, path); });
    }

    SessionRig rig;
    TestRepository repository;
    std::vector<Applied> applied;
    // The next apply waits for it.
    std::shared_ptr<AsyncCompletion> gate;
    // Used up by the next apply, as the gate is.
    bool failNext = false;
    // Applies that came back (also those that then failed).
    int returned = 0;
    // Declared last, so it is built after the members its function touches and destroyed before
    // them. The function captures this object, which must therefore stay where it is.
    LiveRefresh live { rig.workspace, rig.statusBar,
        [this](Snapshot snapshot, SnapshotChange change, CancellationToken token) {
            return applyAsync(std::move(snapshot), std::move(change), std::move(token));
        } };
};

// Waits until the observation has come to its end and tells whether it did so without an
// exception. A failed apply does not make this false: live refresh turns that failure into a
// status and a notice.
bool ended(const LiveRefresh& live)
{
    return !awaitOnThisThread(live.runningAsync()).failure;
}

TEST(LiveRefreshTest, StartWithoutAWorkspaceOnlyClearsTheStatus)
{
    // The notice belongs to somebody else and has to survive the start.
    const auto statusBar = std::make_shared<StatusBarState>();
    statusBar->setNotice(QStringLiteral("Something else."));
    int applied = 0;
    LiveRefresh live(nullptr, statusBar, [&](Snapshot, SnapshotChange, CancellationToken) -> QCoro::Task<> {
        ++applied;
        co_return;
    });
    // Created before the start, so a signal raised by the start would be counted. The status is
    // empty before and after, hence none is expected.
    QSignalSpy changed(&live, &LiveRefresh::statusChanged);

    live.start();

    EXPECT_EQ(live.status(), QString());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(statusBar->notice(), QStringLiteral("Something else."));
    EXPECT_TRUE(ended(live));
    EXPECT_EQ(applied, 0);
}

struct WatchCase {
    const char* name;
    // Handed to the rig, which then runs on polling in place of the watcher.
    bool polling;
    // The status expected once a change has been delivered, not right after the start.
    QString status;
};

void PrintTo(const WatchCase& watch, std::ostream* out)
{
    *out << watch.name;
}

class LiveRefreshWatchTest : public testing::TestWithParam<WatchCase> { };

TEST_P(LiveRefreshWatchTest, AChangeOnDiskIsHandedOverWithItsPathsAndTheStatusSaysHowItIsFollowed)
{
    const WatchCase& watch = GetParam();
    Followed followed({ .polling = watch.polling });
    followed.live.start();
    // Holds for the polled case too: the start shows the watching text first, and the polling text
    // appears later.
    EXPECT_EQ(followed.live.status(), QStringLiteral("Watching for changes"));
    // Lets the first full read arrive before the file is written, so the write is followed as a
    // change of its own.
    ASSERT_TRUE(runUntil([&] { return !followed.applied.empty(); }));

    followed.repository.write(QStringLiteral("a.txt"), "two\n");

    ASSERT_TRUE(followed.appliedChangeOf(QStringLiteral("a.txt")));
    // A reference into the vector, which a further apply could invalidate. The checks that use it
    // run without going back to the event loop.
    const Applied& last = followed.applied.back();
    EXPECT_TRUE(last.held);
    EXPECT_TRUE(last.change.touches(QStringLiteral("a.txt")));
    EXPECT_FALSE(last.token.isCancellationRequested());
    EXPECT_EQ(followed.live.status(), watch.status);
    EXPECT_EQ(followed.rig.statusBar->notice(), QString());
    // Clears the status at once, before the observation has finished; the last line then waits for
    // that end.
    followed.live.stop();
    EXPECT_EQ(followed.live.status(), QString());
    EXPECT_TRUE(ended(followed.live));
}

INSTANTIATE_TEST_SUITE_P(Sources, LiveRefreshWatchTest,
    testing::Values(WatchCase { "watched", false, QStringLiteral("Watching for changes") },
        WatchCase { "polled", true, QStringLiteral("Checking every 5 seconds · watcher unavailable") }),
    [](const testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

struct RetryCase {
    const char* name;
    // Set while the retry notice shows; empty for none.
    QString otherNotice;
    // What the status bar shows after the next good update.
    QString noticeAfter;
};

void PrintTo(const RetryCase& retry, std::ostream* out)
{
    *out << retry.name;
}

class LiveRefreshRetryTest : public testing::TestWithParam<RetryCase> { };

// Breaks the repository while it is watched, then repairs it, and checks that live refresh goes on
// without a new start and removes no notice but its own.
TEST_P(LiveRefreshRetryTest, AFailedReadShowsTheRetryStateUntilTheNextGoodUpdate)
{
    const RetryCase& retry = GetParam();
    Followed followed;
    followed.live.start();
    ASSERT_TRUE(runUntil([&] { return !followed.applied.empty(); }));
    const std::size_t appliedBefore = followed.applied.size();
    // git cannot read a damaged index; the watcher itself stays healthy.
    const QString index = QStringLiteral(".git/index");
    // Kept byte for byte, so the same index can be put back later.
    const QByteArray intact = followed.repository.read(index);
    followed.repository.write(index, "not an index");

    ASSERT_TRUE(runUntil([&] { return followed.live.status() == QStringLiteral("Live refresh failed · retrying"); }));
    EXPECT_EQ(followed.rig.statusBar->notice(),
        QStringLiteral("Changes could not be checked. Showing the last status; retrying automatically."));
    // The failed read handed nothing over, so the last good snapshot stays shown.
    EXPECT_EQ(followed.applied.size(), appliedBefore);
    // Replaces the retry notice while the retry state is still on, as another part of the program
    // might.
    if (!retry.otherNotice.isEmpty())
        followed.rig.statusBar->setNotice(retry.otherNotice);

    // The index goes back before the file changes, so that the read which picks up the change can
    // succeed.
    followed.repository.write(index, intact);
    followed.repository.write(QStringLiteral("a.txt"), "two\n");
    ASSERT_TRUE(followed.appliedChangeOf(QStringLiteral("a.txt")));
    EXPECT_EQ(followed.live.status(), QStringLiteral("Watching for changes"));
    // With no other notice the retry text is cleared. If another one took its place, the good
    // update must leave it alone.
    EXPECT_EQ(followed.rig.statusBar->notice(), retry.noticeAfter);
}

// In the second row the text set during the retry and the text expected afterwards are the same.
INSTANTIATE_TEST_SUITE_P(Notices, LiveRefreshRetryTest,
    testing::Values(RetryCase { "retryNoticeCleared", QString(), QString() },
        RetryCase { "otherNoticeKept", QStringLiteral("Repository opened, but its location could not be remembered."),
            QStringLiteral("Repository opened, but its location could not be remembered.") }),
    [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST(LiveRefreshTest, StopDuringAnApplyCancelsItsTokenAndShowsNothingMore)
{
    Followed followed;
    followed.gate = AsyncCompletion::create();
    // The apply moves the gate out of the fixture, so the test needs its own pointer to open it
    // later.
    const std::shared_ptr<AsyncCompletion> gate = followed.gate;
    followed.live.start();
    ASSERT_TRUE(runUntil([&] { return !followed.applied.empty(); }));
    // Attached after the start, so the change to the watching text is not counted and the single
    // signal expected below is the one from the stop.
    QSignalSpy changed(&followed.live, &LiveRefresh::statusChanged);

    followed.live.stop();
    // Checked while the apply is still held: the stop has to cancel at once and not wait for the
    // apply to come back.
    EXPECT_TRUE(followed.applied.back().token.isCancellationRequested());
    // Lets the held apply return into an observation that is already stopped. Without this the
    // wait for the end could not finish.
    gate->complete();

    EXPECT_TRUE(ended(followed.live));
    EXPECT_EQ(followed.live.status(), QString());
    EXPECT_EQ(changed.count(), 1) << "only the stop itself cleared the status";
    EXPECT_EQ(followed.applied.size(), 1U);
}

// The real workspace, where a refresh runs between each live update and its delivery, as when the user refreshes
// while the update is on its way.
class RefreshingWorkspace final : public ILiveRepositoryWorkspace {
public:
    explicit RefreshingWorkspace(std::shared_ptr<RepositoryWorkspace> real)
        : real_(std::move(real))
    {
    }

    // Looked at anew for each update, so a test can switch it off while the watch is running.
    bool refreshing = true;
    // Updates about to be handed on, counted after their refresh.
    int delivered = 0;

    QCoro::Task<Snapshot> openAsync(QString folder, CancellationToken token) override
    {
        return real_->openAsync(std::move(folder), std::move(token));
    }
    QCoro::Task<Snapshot> refreshAsync(CancellationToken token) override
    {
        return real_->refreshAsync(std::move(token));
    }
    QCoro::Task<> closeAsync() override { return real_->closeAsync(); }
    // The one call that is changed; the others go straight to the real workspace.
    QCoro::AsyncGenerator<RepositoryUpdate> watchAsync(CancellationToken token) override
    {
        return refreshingEach(std::move(token));
    }
    // Answered by the real workspace, so a snapshot that was replaced by the refresh in between is
    // reported as no longer held.
    bool holds(const Snapshot& snapshot) const override { return real_->holds(snapshot); }
    QCoro::Task<std::optional<FileDiff>> readDiffAsync(
        FileStatus file, bool staged, bool preview, CancellationToken token) override
    {
        return real_->readDiffAsync(std::move(file), staged, preview, std::move(token));
    }
    QCoro::Task<std::optional<ConflictText>> readConflictAsync(FileStatus file, CancellationToken token) override
    {
        return real_->readConflictAsync(std::move(file), std::move(token));
    }
    QCoro::Task<GitWriteResult> writeAsync(GitWriteRequest request, CancellationToken token) override
    {
        return real_->writeAsync(std::move(request), std::move(token));
    }

private:
    // Passes the real updates on, but refreshes between receiving one and yielding it. The yielded
    // update still carries the snapshot from before that refresh.
    QCoro::AsyncGenerator<RepositoryUpdate> refreshingEach(CancellationToken token)
    {
        QCoro::AsyncGenerator<RepositoryUpdate> updates = real_->watchAsync(token);
        auto update = co_await updates.begin();
        while (update != updates.end()) {
            // Copied before the refresh, so that what is yielded stays the older update.
            RepositoryUpdate next = *update;
            if (refreshing) {
                const Snapshot refreshed = co_await real_->refreshAsync(token);
                // A null result would mean that no newer snapshot had taken over and the test
                // would prove nothing, so it ends with an exception.
                if (!refreshed)
                    throw std::runtime_error("the refresh was dropped");
            }
            ++delivered;
            co_yield next;
            co_await ++update;
        }
    }

    std::shared_ptr<RepositoryWorkspace> real_;
};

TEST(LiveRefreshTest, AnUpdateWhoseSnapshotARefreshReplacedIsNotApplied)
{
    SessionRig rig;
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    ASSERT_TRUE(awaitOnThisThread(rig.workspace->openAsync(repository.root(), {})).value);
    const auto workspace = std::make_shared<RefreshingWorkspace>(rig.workspace);
    // Declared before the live refresh whose function writes to it, so it outlives that object.
    std::vector<Snapshot> applied;
    LiveRefresh live(
        workspace, rig.statusBar, [&](Snapshot snapshot, SnapshotChange, CancellationToken) -> QCoro::Task<> {
            applied.push_back(std::move(snapshot));
            co_return;
        });

    live.start();
    repository.write(QStringLiteral("a.txt"), "two\n");
    ASSERT_TRUE(runUntil([&] { return workspace->delivered > 0; }));
    EXPECT_TRUE(applied.empty());
    // Dropping an outdated update is not a failure: the observation goes on and its status stays.
    EXPECT_EQ(live.status(), QStringLiteral("Watching for changes"));

    workspace->refreshing = false;
    repository.write(QStringLiteral("b.txt"), "new\n");
    // Two rows are expected, the changed a.txt and the new b.txt. The first change thus arrives
    // with the later snapshot, although its own update was dropped.
    ASSERT_TRUE(runUntil([&] { return !applied.empty() && applied.back()->files.size() == 2; }));
    live.stop();
    EXPECT_TRUE(ended(live));
}

struct FailureCase {
    const char* name;
    // A newer start came while the failing apply ran.
    bool restarted;
    // Status and notice once the failing apply has come back.
    QString status;
    QString notice;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class LiveRefreshFailureTest : public testing::TestWithParam<FailureCase> { };

TEST_P(LiveRefreshFailureTest, AFailedApplyStopsLiveRefreshOnlyWhileItsObservationIsCurrent)
{
    const FailureCase& failure = GetParam();
    Followed followed;
    // Gate and failure are both used up by the first apply, so that one waits and then throws,
    // while applies of a newer start succeed.
    followed.gate = AsyncCompletion::create();
    const std::shared_ptr<AsyncCompletion> gate = followed.gate;
    followed.failNext = true;
    followed.live.start();
    ASSERT_TRUE(runUntil([&] { return !followed.applied.empty(); }));

    if (failure.restarted) {
        // Starts again without a stop, so the held apply now belongs to a superseded observation.
        followed.live.start();
        // Gives the newer observation something to deliver; waiting for it proves that it is
        // running before the old apply fails.
        followed.repository.write(QStringLiteral("a.txt"), "two\n");
        ASSERT_TRUE(followed.appliedChangeOf(QStringLiteral("a.txt")));
    }
    // In the restarted case applies of the newer observation have already returned, so the wait
    // compares with this count and not with zero.
    const int returnedBefore = followed.returned;
    gate->complete();
    ASSERT_TRUE(runUntil([&] { return followed.returned > returnedBefore; }));

    EXPECT_EQ(followed.live.status(), failure.status);
    EXPECT_EQ(followed.rig.statusBar->notice(), failure.notice);
    followed.live.stop();
    EXPECT_TRUE(ended(followed.live));
    EXPECT_EQ(followed.rig.statusBar->notice(), failure.notice) << "stopping leaves the notice";
}

// A failure in the current observation stops live refresh and tells the user how to reconnect. The
// same failure in a superseded one must change neither the status nor the notice of its successor.
INSTANTIATE_TEST_SUITE_P(Observations, LiveRefreshFailureTest,
    testing::Values(FailureCase { "current", false, QStringLiteral("Live refresh stopped"),
                        QStringLiteral("Automatic refresh is unavailable. Choose Refresh to reconnect.") },
        FailureCase { "supersededByANewerStart", true, QStringLiteral("Watching for changes"), QString() }),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace LiveRefreshTesting
