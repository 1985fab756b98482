#include "Infrastructure/Git/Sync/PublishOperation.h"

#include "Infrastructure/Git/Sync/PublishTestSupport.h"
#include "Support/FaultLoop.h"
#include "Support/RecordedGroupKill.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

// Each run publishes a repository with a megabyte of new content to an empty remote, while the push's whole process
// group (git and the receiving side) is killed with SIGKILL at a moment spread over the length of a push. Whatever
// the moment, the remote holds no branch or the head, the result says which, and the added remote and the recorded
// upstream stay.
TEST(PublishFaultTest, KilledPushLeavesTheRemoteOnOneTipAndKeepsTheRemoteAndUpstream)
{
    const StandInPrograms programs;
    const auto operation = publishOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    std::mt19937 random(20261217);
    const PublishPlace place;
    QString head;
    std::optional<Domain::PublishRequest> request;

    FaultLoop loop {
        .name = "publish", .seed = 20261217, .repository = &place.local, .remote = &place.bare, .kills = 12
    };
    killRecordedGroup(loop, programs, u"push.pid"_s);
    loop.prepare = [&](int) {
        // Every run starts as the first: a repository of one new commit that has no remote, and an empty remote.
        place.local.tryGit({ u"remote"_s, u"remove"_s, u"origin"_s });
        place.local.tryGit({ u"update-ref"_s, u"-d"_s, u"refs/heads/main"_s });
        ASSERT_TRUE(QDir(place.bare.root()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(place.bare.root()));
        place.bare.git({ u"init"_s, u"-q"_s, u"--bare"_s, u"-b"_s, u"main"_s });
        ASSERT_EQ(place.remoteKeys(), QString());
        ASSERT_EQ(place.local.git({ u"for-each-ref"_s }).text(), QString());
        place.local.commitFile(u"data.bin"_s, randomBytes(random, 1024 * 1024), u"run"_s);
        head = place.local.head();
        request = publishRequest(place.local, addingRemote(place.bare.root(), true));
    };
    loop.request = [&](const Domain::CancellationToken& token) { return published(operation, *request, token); };
    loop.check = [&](const Domain::GitWriteResult& result) {
        const QString after = place.remoteTip();
        const bool arrived = after == head;
        [&] { ASSERT_TRUE(arrived || after.isEmpty()) << after.toStdString(); }();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        // Git refused nothing here: a killed git is never reported as refused.
        EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
        if (!arrived) {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
            EXPECT_TRUE(result.message.startsWith(u"Remote origin was added. main now tracks origin/main. "_s))
                << result.message.toStdString();
        }
        const QString tracking = place.localRef(u"refs/remotes/origin/main"_s);
        EXPECT_EQ(tracking, arrived ? head : QString());
        EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
        EXPECT_EQ(place.config(u"branch.main.remote"_s), u"origin"_s);
        EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);
        EXPECT_FALSE(QFile::exists(place.local.gitDir() + u"/refs/remotes/origin/main.lock"_s));
        EXPECT_FALSE(QFile::exists(place.local.gitDir() + u"/config.lock"_s));
        EXPECT_EQ(place.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
        EXPECT_EQ(place.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
        // The remote and the upstream are added before the push: a push that did not arrive leaves them, which is
        // neither the publish done nor nothing changed.
        return FaultFinding { arrived && tracking == head ? WriteEffect::Done : WriteEffect::Between,
            std::string(arrived ? "arrived" : "unchanged") + ", "
                + Domain::gitWriteOutcomeName(result.outcome).toStdString() + " \"" + result.message.toStdString()
                + "\"" };
    };
    loop.run();
}

} // namespace
} // namespace Orvo::Tests
