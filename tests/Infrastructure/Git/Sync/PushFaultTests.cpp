#include "Infrastructure/Git/Sync/PushOperation.h"

#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Support/FaultLoop.h"
#include "Support/GitRunners.h"
#include "Support/RecordedGroupKill.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

// Each run commits a megabyte of new content and pushes it while the push's whole process group (git and the
// receiving side) is killed with SIGKILL at a moment spread over the length of a push. Whatever the moment, the
// remote branch holds either the old tip or the new one, the result says which, and the remote-tracking ref moves
// only with a proved arrival.
TEST(PushFaultTest, KilledAtAnyMomentLeavesTheRemoteOnOneTipAndTheResultMatchesIt)
{
    const PushRemote remote;
    const StandInPrograms programs;
    const auto operation = pushOperation(pushTransport(processRunner(pidRecordingGit(programs))));
    std::mt19937 random(20240611);
    QString before;
    QString trackingBefore;
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot;
    std::optional<Infrastructure::RemoteConfiguration> configuration;
    std::optional<Domain::SyncRequest> request;

    FaultLoop loop {
        .name = "push", .seed = 20240611, .repository = &remote.local, .remote = &remote.bare, .kills = 12
    };
    killRecordedGroup(loop, programs, u"push.pid"_s);
    loop.prepare = [&](int run) {
        remote.local.commitFile(u"data-%1.bin"_s.arg(run), randomBytes(random, 1024 * 1024), u"run"_s);
        before = remote.remoteTip();
        trackingBefore = remote.tracking();
        snapshot = plannedOn(remote.local);
        configuration = readRemote(remote.local);
        request = pushRequest(remote, snapshot, *configuration);
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        return operation.push(*request, *snapshot, *configuration, token);
    };
    loop.check = [&](const Domain::GitWriteResult& result) {
        const QString after = remote.remoteTip();
        const bool arrived = after == *snapshot->head;
        [&] { ASSERT_TRUE(arrived || after == before) << after.toStdString(); }();
        EXPECT_EQ(result.outcome == GitWriteOutcome::Succeeded, arrived) << result.toString().toStdString();
        if (!arrived) {
            EXPECT_NE(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
        }
        // Git refused nothing here: a git killed at any moment, even one whose remote holds the commit, is never
        // reported as refused.
        EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
        const QString tracking = remote.tracking();
        EXPECT_EQ(tracking, arrived ? *snapshot->head : trackingBefore);
        return FaultFinding { arrived && tracking == *snapshot->head ? WriteEffect::Done
                : after == before && tracking == trackingBefore      ? WriteEffect::Unchanged
                                                                     : WriteEffect::Between,
            std::string(arrived ? "arrived" : "unchanged") + ", "
                + Domain::gitWriteOutcomeName(result.outcome).toStdString() + " \"" + result.message.toStdString()
                + "\"" };
    };
    loop.run();
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

} // namespace
} // namespace Orvo::Tests
