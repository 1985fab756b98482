#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"

#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Support/Files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <ostream>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

const QString featureRef = u"refs/heads/feature"_s;
const QString featureTracking = u"refs/remotes/origin/feature"_s;

void untouched(const RefRemote&) { }

// A commit on the remote that the local repository has not seen, under the ref given.
QString foreignTip(const RefRemote& remote, const QString& ref)
{
    const QString commit
        = remote.bare.git({ u"commit-tree"_s, u"main^{tree}"_s, u"-p"_s, u"main"_s, u"-m"_s, u"elsewhere"_s }).text();
    remote.bare.git({ u"update-ref"_s, ref, commit });
    return commit;
}

struct DeletionCase {
    const char* name;
    std::function<void(const RefRemote&)> setup;
    QString remoteName;
    QString branch;
    GitWriteOutcome outcome;
    // The sentence, given the first 8 characters of the remote ref's tip before the deletion.
    std::function<QString(const QString&)> message;
    // The remote ref the deletion is about; it is gone afterwards exactly when the deletion took effect.
    QString remoteRef;
    bool remoteRefGone;
    bool trackingGone;
    qsizetype pushes;
};

void PrintTo(const DeletionCase& deletionCase, std::ostream* out)
{
    *out << deletionCase.name;
}

const DeletionCase deletionCases[] = {
    { "DeletesTheBranchAndItsTrackingRef", untouched, u"origin"_s, u"feature"_s, GitWriteOutcome::Succeeded,
        [](const QString& tip) { return u"origin/feature was deleted on origin. It pointed at "_s + tip + u"."_s; },
        featureRef, true, true, 1 },
    { "NameIsTrimmed", untouched, u"origin"_s, u" feature "_s, GitWriteOutcome::Succeeded,
        [](const QString& tip) { return u"origin/feature was deleted on origin. It pointed at "_s + tip + u"."_s; },
        featureRef, true, true, 1 },
    { "AlreadyGoneRemovesTheStaleTrackingRefWithoutAPush",
        [](const RefRemote& remote) {
            remote.bare.git({ u"update-ref"_s, u"-d"_s, featureRef });
        },
        u"origin"_s, u"feature"_s, GitWriteOutcome::Succeeded,
        [](const QString&) {
            return u"origin/feature no longer exists on origin. The stale local reference was removed."_s;
        },
        featureRef, true, true, 0 },
    { "FetchMappingsDecideWhichRemoteBranchIsDeleted",
        [](const RefRemote& remote) {
            foreignTip(remote, u"refs/heads/team/feature"_s);
            remote.local.git({ u"config"_s, u"remote.origin.fetch"_s, u"+refs/heads/team/*:refs/remotes/origin/*"_s });
            remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
        },
        u"origin"_s, u"feature"_s, GitWriteOutcome::Succeeded,
        [](const QString& tip) { return u"origin/feature was deleted on origin. It pointed at "_s + tip + u"."_s; },
        u"refs/heads/team/feature"_s, true, true, 1 },
    { "TrackingRefNoMappingProducesIsRefusedWithoutAPush",
        [](const RefRemote& remote) {
            remote.local.git({ u"config"_s, u"remote.origin.fetch"_s, u"+refs/heads/main:refs/remotes/origin/main"_s });
        },
        u"origin"_s, u"feature"_s, GitWriteOutcome::Rejected,
        [](const QString&) {
            return u"origin's fetch settings do not bring in origin/feature, so Orvo cannot tell which branch of the "
                   u"remote it stands for. Nothing was deleted."_s;
        },
        featureRef, false, false, 0 },
    { "InvalidNameIsRefused", untouched, u"origin"_s, u"feature..old"_s, GitWriteOutcome::Rejected,
        [](const QString&) { return u"The remote branch name is not valid. Refresh the branch list."_s; }, featureRef,
        false, false, 0 },
    { "MissingRemoteIsRefused", untouched, u"upstream"_s, u"feature"_s, GitWriteOutcome::Rejected,
        [](const QString&) { return u"This remote no longer exists. Refresh the branch list."_s; }, featureRef, false,
        false, 0 },
    { "RemoteRefusalIsExplained",
        [](const RefRemote& remote) {
            makeExecutable(remote.bare.root() + u"/hooks/pre-receive"_s,
                "#!/bin/sh\ncat >/dev/null\necho 'protected branch' >&2\nexit 1\n");
        },
        u"origin"_s, u"feature"_s, GitWriteOutcome::Rejected,
        [](const QString&) {
            return u"The remote refused to delete origin/feature: The remote refused because this is its default or "
                   u"protected branch. Change that on the hosting site first."_s;
        },
        featureRef, false, false, 1 },
    { "UnreadableRemoteDeletesNothing",
        [](const RefRemote& remote) {
            remote.local.git(
                { u"remote"_s, u"set-url"_s, u"origin"_s, u"fake-host:"_s + remote.bare.root() + u"-missing"_s });
        },
        u"origin"_s, u"feature"_s, GitWriteOutcome::Rejected,
        [](const QString&) {
            return u"The remote could not be read. Git rejected the transfer or the connection failed. Check the "
                   u"remote, "
                   u"network, account permissions and organization approval; details are shown below. Nothing was deleted."_s;
        },
        featureRef, false, false, 0 },
};

class RemoteBranchDeleteTest : public testing::TestWithParam<DeletionCase> { };

TEST_P(RemoteBranchDeleteTest, EndsAsTheRemoteProves)
{
    const DeletionCase& deletionCase = GetParam();
    const RefRemote remote;
    deletionCase.setup(remote);
    const QString before = remote.remoteRef(deletionCase.remoteRef);
    const QString trackingBefore = remote.localRef(featureTracking);
    const qsizetype pushesBefore = remote.pushes();

    const auto result
        = deleteRemoteBranch(branchDeletion(), remote.local, deletionCase.remoteName, deletionCase.branch);
    EXPECT_EQ(result.outcome, deletionCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, deletionCase.message(before.left(8)));
    EXPECT_EQ(remote.remoteRef(deletionCase.remoteRef), deletionCase.remoteRefGone ? QString() : before);
    EXPECT_EQ(remote.localRef(featureTracking), deletionCase.trackingGone ? QString() : trackingBefore);
    EXPECT_EQ(remote.pushes() - pushesBefore, deletionCase.pushes);
    EXPECT_EQ(remote.remoteRef(u"refs/heads/main"_s), remote.localRef(u"refs/heads/main"_s));
    if (deletionCase.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(result.details, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Deletions, RemoteBranchDeleteTest, testing::ValuesIn(deletionCases),
    [](const testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

TEST(RemoteBranchDeleteTest, RefusesBeforeContactingTheRemoteWhenTheRequestCannotBeMet)
{
    const RefRemote remote;
    const qsizetype contactsBefore = remote.contacts();
    const auto operation = branchDeletion();
    for (const auto& [remoteName, branch] : { std::pair(u"origin"_s, u"feature..old"_s),
             std::pair(u"upstream"_s, u"feature"_s), std::pair(u"origin"_s, u"@"_s) }) {
        SCOPED_TRACE(branch.toStdString());
        const auto result = deleteRemoteBranch(operation, remote.local, remoteName, branch);
        EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
        EXPECT_EQ(result.details, QString());
    }
    EXPECT_EQ(remote.contacts(), contactsBefore);
}

TEST(RemoteBranchDeleteTest, ProgressNamesEachStep)
{
    const RefRemote remote;
    const auto progress = std::make_shared<RecordingWriteProgress>();
    const auto result = deleteRemoteBranch(branchDeletion(), remote.local, u"origin"_s, u"feature"_s, {}, progress);
    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    QStringList steps;
    for (const QString& line : progress->lines()) {
        if (line.endsWith(u"…"_s))
            steps.append(line);
    }
    EXPECT_EQ(steps,
        QStringList({ u"Checking the repository…"_s, u"Deleting feature on origin…"_s, u"Verifying the remote…"_s }));
}

TEST(RemoteBranchDeleteTest, SeparatePushAddressDeletesThereAndLeavesTheTrackingRef)
{
    const RefRemote remote;
    const TestRepository pushTarget = TestRepository::bare();
    remote.local.git({ u"push"_s, u"-q"_s, pushTarget.root(), u"main"_s, u"feature"_s });
    remote.local.git({ u"config"_s, u"remote.origin.pushurl"_s, u"fake-host:"_s + pushTarget.root() });
    const QString tip = remote.localRef(featureTracking);

    const auto result = deleteRemoteBranch(branchDeletion(), remote.local, u"origin"_s, u"feature"_s);
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"origin/feature was deleted on origin. It pointed at "_s + tip.left(8) + u"."_s);
    EXPECT_EQ(pushTarget.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, featureRef }).text(), QString());
    EXPECT_EQ(remote.remoteRef(featureRef), tip);
    EXPECT_EQ(remote.localRef(featureTracking), tip);
}

// An ssh that serves every request, but holds a push until the test lets it go.
class HoldingSsh {
public:
    HoldingSsh()
    {
        makeExecutable(path(),
            "#!/bin/sh\n"
            "dir=$(dirname \"$0\")\n"
            "for last in \"$@\"; do :; done\n"
            "case \"$last\" in git-receive-pack*)\n"
            "  touch \"$dir/held\"\n"
            "  while [ ! -e \"$dir/release\" ]; do sleep 0.02; done;;\n"
            "esac\n"
            "exec sh -c \"$last\"\n");
    }
    QString path() const { return dir_.filePath(u"ssh"_s); }
    bool waitUntilHeld() const
    {
        for (int n = 0; n < 2000; ++n) {
            if (QFile::exists(dir_.filePath(u"held"_s)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void release() const { QFile(dir_.filePath(u"release"_s)).open(QIODevice::WriteOnly); }

private:
    QTemporaryDir dir_;
};

TEST(RemoteBranchDeleteTest, BranchMovedByAnotherPushDuringTheDeletionIsUncertainAndKept)
{
    const HoldingSsh ssh;
    const RefRemote remote(ssh.path());
    const QString trackingBefore = remote.localRef(featureTracking);
    const auto operation = branchDeletion();

    auto deleting = std::async(
        std::launch::async, [&] { return deleteRemoteBranch(operation, remote.local, u"origin"_s, u"feature"_s); });
    ASSERT_TRUE(ssh.waitUntilHeld());
    const QString moved = foreignTip(remote, featureRef);
    ssh.release();
    const auto result = deleting.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        u"origin/feature changed while it was being deleted. Fetch and review it before trying again."_s);
    EXPECT_EQ(remote.remoteRef(featureRef), moved);
    EXPECT_EQ(remote.localRef(featureTracking), trackingBefore);
}

// A post-receive hook of the remote that says the ref has changed and then keeps git waiting.
void holdAfterDeletion(const RefRemote& remote, const QString& marker)
{
    makeExecutable(remote.bare.root() + u"/hooks/post-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho done > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

// A pre-receive hook of the remote that takes the request and then stops answering, before any ref changes.
void stallBeforeDeletion(const RefRemote& remote, const QString& marker)
{
    makeExecutable(remote.bare.root() + u"/hooks/pre-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho received > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

bool markerWritten(const QString& path)
{
    for (int n = 0; n < 2000; ++n) {
        if (QFile::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct StoppedDeletionCase {
    const char* name;
    std::function<void(const RefRemote&, const QString&)> hook;
    GitWriteOutcome outcome;
    std::function<QString(const QString&)> message;
    bool deleted;
};

void PrintTo(const StoppedDeletionCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

const StoppedDeletionCase stoppedDeletionCases[] = {
    { "CancelAfterTheRemoteDeleted", holdAfterDeletion, GitWriteOutcome::Succeeded,
        [](const QString& tip) { return u"origin/feature was deleted on origin. It pointed at "_s + tip + u"."_s; },
        true },
    { "CancelBeforeTheRemoteDeleted", stallBeforeDeletion, GitWriteOutcome::Cancelled,
        [](const QString&) { return u"Deleting the remote branch was interrupted; origin/feature is unchanged."_s; },
        false },
};

class StoppedRemoteBranchDeleteTest : public testing::TestWithParam<StoppedDeletionCase> { };

TEST_P(StoppedRemoteBranchDeleteTest, IsJudgedByWhatTheRemoteHolds)
{
    const StoppedDeletionCase& stopCase = GetParam();
    const RefRemote remote;
    const QTemporaryDir markers;
    const QString marker = markers.filePath(u"marker"_s);
    stopCase.hook(remote, marker);
    const QString before = remote.remoteRef(featureRef);
    const QString trackingBefore = remote.localRef(featureTracking);
    const auto operation = branchDeletion();

    Domain::CancellationSource source;
    auto deleting = std::async(std::launch::async,
        [&] { return deleteRemoteBranch(operation, remote.local, u"origin"_s, u"feature"_s, source.token()); });
    ASSERT_TRUE(markerWritten(marker));
    source.cancel();
    const auto result = deleting.get();

    EXPECT_EQ(result.outcome, stopCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, stopCase.message(before.left(8)));
    EXPECT_EQ(remote.remoteRef(featureRef), stopCase.deleted ? QString() : before);
    EXPECT_EQ(remote.localRef(featureTracking), stopCase.deleted ? QString() : trackingBefore);
    EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/refs/remotes/origin/feature.lock"_s));
    EXPECT_FALSE(QFile::exists(remote.local.gitDir() + u"/packed-refs.lock"_s));
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedRemoteBranchDeleteTest, testing::ValuesIn(stoppedDeletionCases),
    [](const testing::TestParamInfo<StoppedDeletionCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
