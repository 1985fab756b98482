#include "Infrastructure/Git/Sync/PushOperation.h"

#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Support/GitRunners.h"
#include "Support/KillMoments.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QFile>

#include <future>
#include <iostream>
#include <map>
#include <random>
#include <signal.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

// Each run commits a megabyte of new content and pushes it while the push's whole process group (git and the
// receiving side) is killed with SIGKILL after a delay spread over the length of a push. Whatever the moment, the
// remote branch holds either the old tip or the new one, the result says which, and the remote-tracking ref moves
// only with a proved arrival.
TEST(PushFaultTest, KilledAtAnyMomentLeavesTheRemoteOnOneTipAndTheResultMatchesIt)
{
    constexpr int runs = 12;
    const PushRemote remote;
    const StandInPrograms programs;
    const auto operation = pushOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    const QString pidFile = programs.path(u"push.pid"_s);
    std::mt19937 random(20240611);
    std::map<std::string, int> states;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(pidFile);
        remote.local.commitFile(u"data-%1.bin"_s.arg(run), randomBytes(random, 1024 * 1024), u"run"_s);
        const QString before = remote.remoteTip();
        const QString trackingBefore = remote.tracking();
        const auto snapshot = plannedOn(remote.local);
        const auto configuration = readRemote(remote.local);
        const auto request = pushRequest(remote, snapshot, configuration);
        const auto delay = std::chrono::microseconds(momentInSlice(random, run, runs, 1200000));

        auto pushing
            = std::async(std::launch::async, [&] { return operation.push(request, *snapshot, configuration, {}); });
        const qint64 pid = programs.waitForNumber(u"push.pid"_s, std::chrono::seconds(30));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        const bool killed = ::kill(-static_cast<pid_t>(pid), SIGKILL) == 0;
        const auto result = pushing.get();

        const QString after = remote.remoteTip();
        const bool arrived = after == *snapshot->head;
        ASSERT_TRUE(arrived || after == before) << after.toStdString();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        if (!arrived) {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        // Git refused nothing here: a git killed at any moment, even one whose remote holds the commit, is never
        // reported as refused.
        EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
        EXPECT_EQ(remote.tracking(), arrived ? *snapshot->head : trackingBefore);
        const bool lockLeft = QFile::exists(remote.bare.root() + u"/refs/heads/main.lock"_s);
        // A lock the killed receiving side left would refuse every later push: take it away as a server would.
        if (lockLeft)
            QFile::remove(remote.bare.root() + u"/refs/heads/main.lock"_s);
        const std::string state = std::string(killed ? "killed" : "finished first") + ", "
            + (arrived ? "arrived" : "unchanged") + ", " + Domain::gitWriteOutcomeName(result.outcome).toStdString()
            + " \"" + result.message.toStdString() + "\"" + (lockLeft ? ", remote ref lock left" : "");
        ++states[state];
    }
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    for (const auto& [state, count] : states)
        std::cout << "[ states   ] " << count << " x " << state << '\n';
}

} // namespace
} // namespace Orvo::Tests
