#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"

#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Support/FaultLoop.h"
#include "Support/GitRunners.h"
#include "Support/RecordedGroupKill.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

QByteArray tagPayload(std::mt19937& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// One line of the states found; the name stands for what varies from run to run (a tip, a tag).
std::string stateOf(bool changed, const Domain::GitWriteResult& result, const QString& name)
{
    QString message = result.message;
    message.replace(name, u"<name>"_s);
    return std::string(changed ? "changed" : "unchanged") + ", "
        + Domain::gitWriteOutcomeName(result.outcome).toStdString() + " \"" + message.toStdString() + "\"";
}

// Each run puts a branch on the remote and deletes it while the deletion's whole process group (git, the ssh and
// the receiving side) is killed with SIGKILL at a moment spread over the length of a deletion. Whatever the
// moment, the remote branch is either still at its tip or gone, the result says which, the remote-tracking ref
// goes only with a proved deletion, and no lock file is left beside it.
TEST(RemoteRefFaultTest, DeletionKilledAtAnyMomentLeavesTheBranchWholeOrGoneAndTheResultMatchesIt)
{
    const RefRemote remote;
    const StandInPrograms programs;
    const auto operation = branchDeletion(pushTransport(processRunner(pidRecordingGit(programs))));
    const QString featureRef = u"refs/heads/feature"_s;
    const QString tracking = u"refs/remotes/origin/feature"_s;
    QString before;

    FaultLoop loop { .name = "remote branch deletion",
        .seed = 20261217,
        .repository = &remote.local,
        .remote = &remote.bare,
        .kills = 12 };
    killRecordedGroup(loop, programs, u"push.pid"_s);
    loop.prepare = [&](int run) {
        remote.local.commitFile(u"run-%1.txt"_s.arg(run), QByteArray::number(run), u"run"_s);
        remote.local.git({ u"push"_s, u"-q"_s, remote.bare.root(), u"main:"_s + featureRef });
        remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
        before = remote.remoteRef(featureRef);
        ASSERT_EQ(remote.localRef(tracking), before);
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        return deleteRemoteBranch(operation, remote.local, u"origin"_s, u"feature"_s, token);
    };
    loop.check = [&](const Domain::GitWriteResult& result) {
        const QString after = remote.remoteRef(featureRef);
        const bool deleted = after.isEmpty();
        [&] { ASSERT_TRUE(deleted || after == before) << after.toStdString(); }();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, deleted) << result.toString().toStdString();
        if (deleted) {
            EXPECT_EQ(
                result.message, u"origin/feature was deleted on origin. It pointed at "_s + before.left(8) + u"."_s);
        } else {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        const QString trackingAfter = remote.localRef(tracking);
        EXPECT_EQ(trackingAfter, deleted ? QString() : before);
        EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/refs/remotes/origin/feature.lock"_s));
        EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/packed-refs.lock"_s));
        return FaultFinding { deleted && trackingAfter.isEmpty() ? WriteEffect::Done
                : after == before && trackingAfter == before     ? WriteEffect::Unchanged
                                                                 : WriteEffect::Between,
            stateOf(deleted, result, before.left(8)) };
    };
    loop.run();
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

// Each run tags a commit carrying a megabyte of new content and pushes the tag while the push's whole process group
// is killed with SIGKILL at a moment spread over the length of such a push, the remote's post-receive hook
// included. The remote either lacks the tag or has exactly the local one, and the result says which.
TEST(RemoteRefFaultTest, TagPushKilledAtAnyMomentLeavesTheTagAbsentOrWholeAndTheResultMatchesIt)
{
    const RefRemote remote;
    const StandInPrograms programs;
    const auto operation = tagOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    std::mt19937 random(20261218);
    // The remote's own work after the tag arrived, as a server's hooks take a moment, so that some kills land
    // after the arrival and before git has heard of it.
    makeExecutable(remote.bare.root() + u"/hooks/post-receive"_s, "#!/bin/sh\ncat >/dev/null\nsleep 0.5\n");
    QString tag;
    QString local;

    FaultLoop loop {
        .name = "tag push", .seed = 20261218, .repository = &remote.local, .remote = &remote.bare, .kills = 12
    };
    killRecordedGroup(loop, programs, u"push.pid"_s);
    loop.prepare = [&](int run) {
        // The remote already has every earlier commit, so that each push carries only the new megabyte.
        remote.local.git({ u"push"_s, u"-q"_s, remote.bare.root(), u"main"_s });
        remote.local.commitFile(u"data-%1.bin"_s.arg(run), tagPayload(random, 1024 * 1024), u"run"_s);
        tag = u"v%1"_s.arg(run);
        remote.local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"run"_s, tag });
        local = remote.localRef(u"refs/tags/"_s + tag);
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        return runRemoteTag(operation, remote.local, u"origin"_s, tag, Domain::RemoteTagAction::Push, token);
    };
    loop.check = [&](const Domain::GitWriteResult& result) {
        const QString after = remote.remoteRef(u"refs/tags/"_s + tag);
        const bool arrived = after == local;
        [&] { ASSERT_TRUE(arrived || after.isEmpty()) << after.toStdString(); }();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        if (arrived) {
            EXPECT_EQ(result.message, u"Tag "_s + tag + u" pushed to origin."_s);
        } else {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        return FaultFinding { arrived ? WriteEffect::Done
                : after.isEmpty()     ? WriteEffect::Unchanged
                                      : WriteEffect::Between,
            stateOf(arrived, result, tag) };
    };
    loop.run();
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

} // namespace
} // namespace Orvo::Tests
