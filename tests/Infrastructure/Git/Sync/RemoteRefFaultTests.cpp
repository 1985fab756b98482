#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"

#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Support/GitRunners.h"
#include "Support/KillMoments.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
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

constexpr int killedRuns = 12;

QByteArray tagPayload(std::mt19937& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Removes a lock file the killed receiving side left on the remote, as a server would; says whether there was one.
bool clearRemoteLock(const RefRemote& remote, const QString& ref)
{
    const QString lock = remote.bare.root() + u'/' + ref + u".lock"_s;
    return QFile::exists(lock) && QFile::remove(lock);
}

void printRefStates(const std::map<std::string, int>& states)
{
    for (const auto& [state, count] : states)
        std::cout << "[ states   ] " << count << " x " << state << '\n';
}

// One line of the states found; the name stands for what varies from run to run (a tip, a tag).
std::string stateOf(
    bool killed, bool changed, const Domain::GitWriteResult& result, const QString& name, bool remoteLockLeft)
{
    QString message = result.message;
    message.replace(name, u"<name>"_s);
    return std::string(killed ? "killed" : "finished first") + ", " + (changed ? "changed" : "unchanged") + ", "
        + Domain::gitWriteOutcomeName(result.outcome).toStdString() + " \"" + message.toStdString() + "\""
        + (remoteLockLeft ? ", remote ref lock left" : "");
}

// How long git's push runs in a write left to finish: from the moment the stand-in recorded it until no process of
// its group is left.
template <typename Write> std::chrono::microseconds pushLength(const StandInPrograms& programs, Write write)
{
    QFile::remove(programs.path(u"push.pid"_s));
    auto writing = std::async(std::launch::async, write);
    const qint64 pid = programs.waitForNumber(u"push.pid"_s, std::chrono::seconds(30));
    EXPECT_GT(pid, 0);
    const auto started = std::chrono::steady_clock::now();
    while (pid > 0 && !liveGroupMembers(pid).isEmpty())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto length
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_EQ(writing.get().outcome, GitWriteOutcome::Succeeded);
    return length;
}

// Each run puts a branch on the remote and deletes it while the deletion's whole process group (git, the ssh and
// the receiving side) is killed with SIGKILL after a delay spread over the length of a deletion. Whatever the
// moment, the remote branch is either still at its tip or gone, the result says which, the remote-tracking ref
// goes only with a proved deletion, and no lock file is left beside it.
TEST(RemoteRefFaultTest, DeletionKilledAtAnyMomentLeavesTheBranchWholeOrGoneAndTheResultMatchesIt)
{
    const RefRemote remote;
    const StandInPrograms programs;
    const auto operation = branchDeletion(pushTransport(processRunner(pidRecordingGit(programs))));
    const QString pidFile = programs.path(u"push.pid"_s);
    const QString featureRef = u"refs/heads/feature"_s;
    const QString tracking = u"refs/remotes/origin/feature"_s;
    std::mt19937 random(20261217);
    std::map<std::string, int> states;

    const auto length
        = pushLength(programs, [&] { return deleteRemoteBranch(operation, remote.local, u"origin"_s, u"feature"_s); });

    for (int run = 0; run < killedRuns; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(pidFile);
        remote.local.commitFile(u"run-%1.txt"_s.arg(run), QByteArray::number(run), u"run"_s);
        remote.local.git({ u"push"_s, u"-q"_s, remote.bare.root(), u"main:"_s + featureRef });
        remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
        const QString before = remote.remoteRef(featureRef);
        ASSERT_EQ(remote.localRef(tracking), before);
        const auto delay
            = std::chrono::microseconds(momentInSlice(random, run, killedRuns, static_cast<qint64>(length.count())));

        auto deleting = std::async(
            std::launch::async, [&] { return deleteRemoteBranch(operation, remote.local, u"origin"_s, u"feature"_s); });
        const qint64 pid = programs.waitForNumber(u"push.pid"_s, std::chrono::seconds(30));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        const bool killed = ::kill(-static_cast<pid_t>(pid), SIGKILL) == 0;
        const auto result = deleting.get();

        const QString after = remote.remoteRef(featureRef);
        const bool deleted = after.isEmpty();
        ASSERT_TRUE(deleted || after == before) << after.toStdString();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, deleted) << result.toString().toStdString();
        if (deleted) {
            EXPECT_EQ(
                result.message, u"origin/feature was deleted on origin. It pointed at "_s + before.left(8) + u"."_s);
        } else {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        EXPECT_EQ(remote.localRef(tracking), deleted ? QString() : before);
        EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/refs/remotes/origin/feature.lock"_s));
        EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/packed-refs.lock"_s));
        ++states[stateOf(killed, deleted, result, before.left(8), clearRemoteLock(remote, featureRef))];
    }
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    std::cout << "[ window   ] kills spread over " << length.count() << " us\n";
    printRefStates(states);
}

// Each run tags a commit carrying a megabyte of new content and pushes the tag while the push's whole process group
// is killed with SIGKILL after a delay spread over the length of such a push, the remote's post-receive hook
// included. The remote either lacks the tag or has exactly the local one, and the result says which.
TEST(RemoteRefFaultTest, TagPushKilledAtAnyMomentLeavesTheTagAbsentOrWholeAndTheResultMatchesIt)
{
    const RefRemote remote;
    const StandInPrograms programs;
    const auto operation = tagOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    const QString pidFile = programs.path(u"push.pid"_s);
    std::mt19937 random(20261218);
    std::map<std::string, int> states;
    // The remote's own work after the tag arrived, as a server's hooks take a moment, so that some kills land
    // after the arrival and before git has heard of it.
    makeExecutable(remote.bare.root() + u"/hooks/post-receive"_s, "#!/bin/sh\ncat >/dev/null\nsleep 0.5\n");

    const auto tagRun = [&](int run) {
        // The remote already has every earlier commit, so that each push carries only the new megabyte.
        remote.local.git({ u"push"_s, u"-q"_s, remote.bare.root(), u"main"_s });
        remote.local.commitFile(u"data-%1.bin"_s.arg(run), tagPayload(random, 1024 * 1024), u"run"_s);
        remote.local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"run"_s, u"v%1"_s.arg(run) });
    };
    tagRun(-1);
    const auto length = pushLength(programs,
        [&] { return runRemoteTag(operation, remote.local, u"origin"_s, u"v-1"_s, Domain::RemoteTagAction::Push); });

    for (int run = 0; run < killedRuns; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(pidFile);
        tagRun(run);
        const QString tag = u"v%1"_s.arg(run);
        const QString ref = u"refs/tags/"_s + tag;
        const QString local = remote.localRef(ref);
        const auto delay
            = std::chrono::microseconds(momentInSlice(random, run, killedRuns, static_cast<qint64>(length.count())));

        auto pushing = std::async(std::launch::async,
            [&] { return runRemoteTag(operation, remote.local, u"origin"_s, tag, Domain::RemoteTagAction::Push); });
        const qint64 pid = programs.waitForNumber(u"push.pid"_s, std::chrono::seconds(30));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        const bool killed = ::kill(-static_cast<pid_t>(pid), SIGKILL) == 0;
        const auto result = pushing.get();

        const QString after = remote.remoteRef(ref);
        const bool arrived = after == local;
        ASSERT_TRUE(arrived || after.isEmpty()) << after.toStdString();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        if (arrived) {
            EXPECT_EQ(result.message, u"Tag "_s + tag + u" pushed to origin."_s);
        } else {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        ++states[stateOf(killed, arrived, result, tag, clearRemoteLock(remote, ref))];
    }
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    std::cout << "[ window   ] kills spread over " << length.count() << " us\n";
    printRefStates(states);
}

} // namespace
} // namespace Orvo::Tests
