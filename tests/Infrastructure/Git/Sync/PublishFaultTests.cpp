#include "Infrastructure/Git/Sync/PublishOperation.h"

#include "Infrastructure/Git/Sync/PublishTestSupport.h"
#include "Support/KillMoments.h"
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

// Each run publishes a new repository with a megabyte of new content to a new empty remote, while the push's whole
// process group (git and the receiving side) is killed with SIGKILL after a delay spread over the length of a push.
// Whatever the moment, the remote holds no branch or the head, the result says which, and the added remote and the
// recorded upstream stay.
TEST(PublishFaultTest, KilledPushLeavesTheRemoteOnOneTipAndKeepsTheRemoteAndUpstream)
{
    constexpr int runs = 12;
    const StandInPrograms programs;
    const auto operation = publishOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    const QString pidFile = programs.path(u"push.pid"_s);
    std::mt19937 random(20261217);
    std::map<std::string, int> states;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(pidFile);
        const PublishPlace place;
        place.local.commitFile(u"data.bin"_s, randomBytes(random, 1024 * 1024), u"run"_s);
        const QString head = place.local.head();
        const auto request = publishRequest(place.local, addingRemote(place.bare.root(), true));
        const auto delay = std::chrono::microseconds(momentInSlice(random, run, runs, 1200000));

        auto publishing = std::async(std::launch::async, [&] { return published(operation, request); });
        const qint64 pid = programs.waitForNumber(u"push.pid"_s, std::chrono::seconds(30));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        const bool killed = ::kill(-static_cast<pid_t>(pid), SIGKILL) == 0;
        const auto result = publishing.get();

        const QString after = place.remoteTip();
        const bool arrived = after == head;
        ASSERT_TRUE(arrived || after.isEmpty()) << after.toStdString();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        // Git refused nothing here: a killed git is never reported as refused.
        EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
        if (!arrived) {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
            EXPECT_TRUE(result.message.startsWith(u"Remote origin was added. main now tracks origin/main. "_s))
                << result.message.toStdString();
        }
        EXPECT_EQ(place.localRef(u"refs/remotes/origin/main"_s), arrived ? head : QString());
        EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
        EXPECT_EQ(place.config(u"branch.main.remote"_s), u"origin"_s);
        EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);
        EXPECT_FALSE(QFile::exists(place.local.gitDir() + u"/refs/remotes/origin/main.lock"_s));
        EXPECT_FALSE(QFile::exists(place.local.gitDir() + u"/config.lock"_s));
        EXPECT_EQ(place.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
        EXPECT_EQ(place.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
        const bool remoteLockLeft = QFile::exists(place.bare.root() + u"/refs/heads/main.lock"_s);
        const std::string state = std::string(killed ? "killed" : "finished first") + ", "
            + (arrived ? "arrived" : "unchanged") + ", " + Domain::gitWriteOutcomeName(result.outcome).toStdString()
            + " \"" + result.message.toStdString() + "\"" + (remoteLockLeft ? ", remote ref lock left" : "");
        ++states[state];
    }
    for (const auto& [state, count] : states)
        std::cout << "[ states   ] " << count << " x " << state << '\n';
}

} // namespace
} // namespace Orvo::Tests
