/*
 * Pushes from a local repository to real bare repositories on disk and checks the reported
 * outcome, mostly together with the refs found on both sides afterwards. The tests share one
 * order: arrange the repositories, read a snapshot and the remote configuration, build the request
 * from them, push, compare. The snapshot and configuration stand for what the user saw, so a
 * change made after they are read puts the plan out of date. Two tables drive the bulk of the
 * cases, one for pushes that run to their end and one for pushes stopped midway; single tests
 * cover progress, push addresses and tags.
 */
#include "Infrastructure/Git/Sync/PushOperation.h"

#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Support/Files.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;

struct PushCase {
    // Also serves as the test name suffix through the generator at the instantiation, so it must
    // be unique within the table and hold only ASCII letters, digits and underscores.
    const char* name;
    // Before the user looks at the repository.
    std::function<void(const PushRemote&)> setup;
    // After the user looked, before the push starts.
    std::function<void(const PushRemote&)> afterLooking;
    SyncAction action;
    GitWriteOutcome outcome;
    QString message;
    // The remote's main ends at the local head; otherwise it is left as it was.
    bool arrives;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PushCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PushCase& pushCase, std::ostream* out)
{
    *out << pushCase.name;
}

void nothing(const PushRemote&) { }
void newCommit(const PushRemote& remote)
{
    remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
}
void rewritten(const PushRemote& remote)
{
    // The amended commit takes the place of the old tip instead of following it, so the remote's
    // main is no longer an ancestor of the local one and only a forced push can replace it. The
    // new message gives the commit a different id even though its files are the same.
    remote.local.git({ u"commit"_s, u"--amend"_s, u"-m"_s, u"rewritten"_s });
}

const PushCase pushCases[] = {
    { "NewCommitArrives", newCommit, nothing, SyncAction::Push, GitWriteOutcome::Succeeded,
        u"Push completed and the destination commit was verified."_s, true },
    { "SameCommitIsNotSentAgain", nothing, nothing, SyncAction::Push, GitWriteOutcome::Succeeded,
        u"The push destination already has this commit."_s, true },
    { "FirstPushCreatesTheBranch",
        [](const PushRemote& remote) {
            // Both refs have to go. With the remote's main deleted alone, tracking() would still
            // return the old commit and pushRequest would plan against it; with both gone it
            // returns an empty string, which becomes an empty trackingHead.
            remote.bare.git({ u"update-ref"_s, u"-d"_s, u"refs/heads/main"_s });
            remote.local.git({ u"update-ref"_s, u"-d"_s, u"refs/remotes/origin/main"_s });
        },
        nothing, SyncAction::Push, GitWriteOutcome::Succeeded,
        u"Push completed and the destination commit was verified."_s, true },
    { "ForcePushReplacesTheFetchedTip", rewritten, nothing, SyncAction::ForcePush, GitWriteOutcome::Succeeded,
        u"The remote branch was replaced and the destination commit was verified."_s, true },
    { "ForcePushOverATipNeverFetchedIsRefused",
        [](const PushRemote& remote) {
            // The foreign commit is written straight into the bare repository, so the local
            // tracking ref does not learn of it. Starting from tip A, the remote is now at B on
            // top of A, the local main at a rewritten A, and tracking still says A. The force push
            // was planned to replace A, not B, and is refused.
            remote.foreignCommit(u"elsewhere"_s);
            rewritten(remote);
        },
        nothing, SyncAction::ForcePush, GitWriteOutcome::Rejected,
        u"The remote branch moved since your last fetch. Fetch and review it before replacing it. Nothing was sent."_s,
        false },
    { "RemoteAheadIsRefusedByGit",
        [](const PushRemote& remote) {
            // Both sides grow from the same tip A: the remote gets B and the local main gets C.
            // Neither contains the other, so a plain push is not a fast-forward.
            remote.foreignCommit(u"elsewhere"_s);
            newCommit(remote);
        },
        nothing, SyncAction::Push, GitWriteOutcome::Rejected,
        u"Push was rejected because the destination has commits you do not have. Fetch and review before pulling "
        u"or pushing again."_s,
        false },
    { "BranchMovedAfterLookingIsRefused", newCommit,
        [](const PushRemote& remote) { remote.local.commitFile(u"c.txt"_s, "c\n", u"third"_s); }, SyncAction::Push,
        GitWriteOutcome::Rejected,
        u"The branch, index or push destination changed. Review the refreshed target before sending."_s, false },
    { "RemoteEditedAfterLookingIsRefused", newCommit,
        [](const PushRemote& remote) {
            // The added slash changes only the spelling of the address, which still leads to the
            // same repository. The refusal therefore has to come from comparing the settings with
            // those the user saw, not from a destination that cannot be reached.
            remote.local.git({ u"config"_s, u"remote.origin.pushurl"_s, remote.bare.root() + u"/"_s });
        },
        SyncAction::Push, GitWriteOutcome::Rejected,
        u"The branch, index or push destination changed. Review the refreshed target before sending."_s, false },
    { "UnreadableDestinationSendsNothing",
        [](const PushRemote& remote) {
            newCommit(remote);
            // Done in setup, so the configuration read later already holds the broken address and
            // nothing counts as changed since. The push fails on reading the destination instead.
            // The bare repository itself is untouched, which lets remoteTip() still prove that its
            // main did not move.
            remote.local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, remote.bare.root() + u"-missing"_s });
        },
        nothing, SyncAction::Push, GitWriteOutcome::Rejected,
        u"The push destination could not be read. Git rejected the transfer or the connection failed. Check the "
        u"remote, network, account permissions and organization approval; details are shown below. Nothing was "
        u"sent."_s,
        false },
};

class PushOperationTest : public testing::TestWithParam<PushCase> { };

TEST_P(PushOperationTest, EndsAsTheRemoteTipProves)
{
    const PushCase& pushCase = GetParam();
    const PushRemote remote;
    pushCase.setup(remote);
    // Taken after setup, so a foreign commit placed there is part of the baseline: in those cases
    // "left as it was" means the foreign commit, not the first one.
    const QString remoteBefore = remote.remoteTip();
    const QString trackingBefore = remote.tracking();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const auto request = pushRequest(remote, snapshot, configuration, pushCase.action);
    // Runs once the snapshot, configuration and request are fixed. Moved any earlier, its change
    // would become part of the plan and the cases expecting a refusal for a changed target would
    // lose their subject.
    pushCase.afterLooking(remote);

    const auto result = pushOperation().push(request, *snapshot, configuration, {});
    EXPECT_EQ(result.outcome, pushCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, pushCase.message);
    // Arriving means that the remote ends at the planned head, whether or not something was sent:
    // SameCommitIsNotSentAgain passes here because the tip was already there. In the other branch
    // the tracking ref must stand still too, since moving it would claim a push that did not
    // happen.
    if (pushCase.arrives) {
        EXPECT_EQ(remote.remoteTip(), *snapshot->head);
        EXPECT_EQ(remote.tracking(), *snapshot->head);
        EXPECT_EQ(result.details, QString());
    } else {
        EXPECT_EQ(remote.remoteTip(), remoteBefore);
        EXPECT_EQ(remote.tracking(), trackingBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Pushes, PushOperationTest, testing::ValuesIn(pushCases),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// Shares only the suite name with the parameterized fixture above. A plain TEST derives from
// testing::Test, so GetParam() is not available in it.
TEST(PushOperationTest, ProgressNamesEachStep)
{
    const PushRemote remote;
    newCommit(remote);
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const auto progress = std::make_shared<RecordingWriteProgress>();
    const auto result = pushOperation().push(
        pushRequest(remote, snapshot, configuration, SyncAction::Push, progress), *snapshot, configuration, {});
    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    QStringList steps;
    // Only lines ending in an ellipsis count as steps; other reported text is passed over, so the
    // comparison checks the steps and their order and nothing else.
    for (const QString& line : progress->lines()) {
        if (line.endsWith(u"…"_s))
            steps.append(line);
    }
    EXPECT_EQ(steps,
        QStringList({ u"Checking the push destination…"_s, u"Pushing the displayed branch target…"_s,
            u"Verifying the push destination…"_s }));
}

TEST(PushOperationTest, SeparatePushAddressLeavesTheTrackingRefAndSaysWhereAheadAndBehindCompare)
{
    const PushRemote remote;
    const TestRepository pushTarget = TestRepository::bare();
    // With pushurl set, git pushes to this address but keeps fetching from the url. origin/main
    // describes the fetch side, so a successful push here must leave it alone, and the remote's
    // own main stays behind the local head.
    remote.local.git({ u"config"_s, u"remote.origin.pushurl"_s, pushTarget.root() });
    newCommit(remote);
    const QString trackingBefore = remote.tracking();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);

    const auto result
        = pushOperation().push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        u"Push completed and the destination commit was verified. Ahead and behind still compare with "_s
            + remote.bare.root() + u" and change after a fetch from there."_s);
    EXPECT_EQ(pushTarget.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text(), *snapshot->head);
    EXPECT_EQ(remote.tracking(), trackingBefore);
    EXPECT_NE(remote.remoteTip(), *snapshot->head);
}

TEST(PushOperationTest, GitIsGivenTheCommitIdAndNeverTagsOrSubmodules)
{
    const PushRemote remote;
    newCommit(remote);
    // An annotated tag on the commit being pushed is the kind that git's --follow-tags would send
    // along, so its absence on the remote shows that only the branch went out.
    remote.local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"v1"_s, u"v1"_s });
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const auto result
        = pushOperation().push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});
    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.remoteTip(u"refs/tags/v1"_s), QString());
}

// The push address is moved elsewhere while the remote tip is read before sending. Whether the settings were
// read before or after the move, the push is never reported as done: it is refused with nothing sent, or git
// followed the new address (and moved the tracking ref itself, as it does after any push to a named remote) and
// the result says the configuration changed.
TEST(PushOperationTest, SettingsMovedWhileTheTipIsReadAreNeverTakenForDone)
{
    const PushRemote remote;
    const TestRepository elsewhere = TestRepository::bare();
    newCommit(remote);
    const QString remoteBefore = remote.remoteTip();
    const QString trackingBefore = remote.tracking();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const StandInPrograms programs;
    const QByteArray git = "'" + realGit().toUtf8() + "'";
    // On the first call with ls-remote among its arguments, the script creates "moved" beside
    // itself, points pushurl elsewhere and then becomes the real git with the arguments unchanged.
    // The marker limits the move to one time. Only the transport gets this script; the
    // configuration reader keeps its usual git.
    const auto movingGit = programs.script(u"git"_s,
        "dir=$(dirname \"$0\")\n"
        "for argument in \"$@\"; do\n"
        "  if [ \"$argument\" = ls-remote ] && [ ! -e \"$dir/moved\" ]; then\n"
        "    : > \"$dir/moved\"\n    "
            + git + " -C '" + remote.local.root().toUtf8() + "' config remote.origin.pushurl '"
            + elsewhere.root().toUtf8()
            + "' || exit 90\n"
              "    break\n"
              "  fi\n"
              "done\n"
              "exec "
            + git + " \"$@\"\n");

    const auto result = pushOperation(pushTransport(processRunner(movingGit)))
                            .push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});

    const QString sentElsewhere
        = elsewhere.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, u"refs/heads/main"_s }).text();
    if (result.outcome == GitWriteOutcome::Rejected) {
        EXPECT_EQ(result.message,
            u"The branch, index or push destination changed. Review the refreshed target before sending."_s);
        EXPECT_EQ(sentElsewhere, QString());
        EXPECT_EQ(remote.tracking(), trackingBefore);
    } else {
        EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
        EXPECT_EQ(result.message,
            u"Push finished or stopped, but its configuration changed. Review the original destination before "
            u"retrying."_s);
        EXPECT_EQ(sentElsewhere, *snapshot->head);
    }
    EXPECT_EQ(remote.remoteTip(), remoteBefore);
}

// A post-receive hook of the remote that says the ref has arrived and then keeps git waiting.
void holdAfterArrival(const PushRemote& remote, const QString& marker)
{
    // Git runs post-receive after the refs are updated, so once the marker exists the remote's
    // main already holds the new commit. The sleep outlasts every limit used here, so the push
    // ends only by being stopped.
    makeExecutable(remote.bare.root() + u"/hooks/post-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho arrived > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

// A pre-receive hook of the remote that takes the pack and then stops answering, before any ref moves.
void stallBeforeArrival(const PushRemote& remote, const QString& marker)
{
    makeExecutable(remote.bare.root() + u"/hooks/pre-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho received > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

bool waitForFile(const QString& path)
{
    // Gives up after about 10 seconds (2000 waits of 5 ms). Only the file's existence counts, as
    // the shell creates it before writing to it.
    for (int n = 0; n < 2000; ++n) {
        if (QFile::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct StopCase {
    const char* name;
    std::function<void(const PushRemote&, const QString&)> hook;
    // Stopped by the user; otherwise by the transport's silence limit.
    bool byUser;
    GitWriteOutcome outcome;
    QString message;
    bool arrives;
};

void PrintTo(const StopCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

const StopCase stopCases[] = {
    { "CancelAfterArrival", holdAfterArrival, true, GitWriteOutcome::Succeeded,
        u"Push reached the destination and was verified after interruption."_s, true },
    { "SilenceAfterArrival", holdAfterArrival, false, GitWriteOutcome::Succeeded,
        u"Push reached the destination and was verified after interruption."_s, true },
    { "CancelBeforeArrival", stallBeforeArrival, true, GitWriteOutcome::Cancelled,
        u"Push stopped; verification found the destination unchanged. Check connectivity before retrying."_s, false },
    { "SilenceBeforeArrival", stallBeforeArrival, false, GitWriteOutcome::Cancelled,
        u"Push stopped; verification found the destination unchanged. Check connectivity before retrying."_s, false },
};

class StoppedPushTest : public testing::TestWithParam<StopCase> { };

TEST_P(StoppedPushTest, IsVerifiedOnTheRemoteAfterTheStop)
{
    const StopCase& stopCase = GetParam();
    const PushRemote remote;
    const QTemporaryDir markers;
    const QString marker = markers.filePath(u"marker"_s);
    // The hook goes in after PushRemote has made its own first push, which would otherwise hang on
    // it.
    stopCase.hook(remote, marker);
    newCommit(remote);
    const QString remoteBefore = remote.remoteTip();
    const QString trackingBefore = remote.tracking();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);
    const auto request = pushRequest(remote, snapshot, configuration);
    // The two minute limit keeps silence from ending the push before the user's cancel does; the
    // other cases rely on the 3 second limit alone.
    const auto operation = pushOperation(
        pushTransport(processRunner(), stopCase.byUser ? std::chrono::minutes(2) : std::chrono::milliseconds(3000)));

    Domain::CancellationSource source;
    // The lambda borrows the locals above by reference. That holds even if the assertion below
    // returns early, because the future from std::async waits for the push when it is destroyed,
    // before those locals go.
    auto running = std::async(
        std::launch::async, [&] { return operation.push(request, *snapshot, configuration, source.token()); });
    ASSERT_TRUE(waitForFile(marker));
    if (stopCase.byUser)
        source.cancel();
    const auto result = running.get();

    EXPECT_EQ(result.outcome, stopCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, stopCase.message);
    EXPECT_EQ(remote.remoteTip(), stopCase.arrives ? *snapshot->head : remoteBefore);
    EXPECT_EQ(remote.tracking(), stopCase.arrives ? *snapshot->head : trackingBefore);
    // A lock left behind by a stopped git would block later updates of the tracking ref.
    EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/refs/remotes/origin/main.lock"_s));
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedPushTest, testing::ValuesIn(stopCases),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
