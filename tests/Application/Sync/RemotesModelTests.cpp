// The remotes model over a real repository and a real bare remote: the overview following snapshots and writes,
// fetch and pull recording their time, push and publish, and the reads other models ask for.

#include "Application/Sync/ConfirmedPublish.h"
#include "Application/Sync/RemotesModel.h"
#include "SyncRig.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;

TEST(RemotesModelTest, FetchShowsWhatTheRemoteGainedAndWhenItWasFetched)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_TRUE(model.overview().state);
    EXPECT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 0 behind"_s);
    EXPECT_EQ(model.overview().counts.fetchedText, QString());
    EXPECT_TRUE(model.canSynchronize());
    EXPECT_TRUE(model.canReread());

    sync.pushFromElsewhere();
    QSignalSpy fetched(&model, &Application::RemotesModel::fetched);
    const std::optional<Domain::GitWriteResult> result = sync.synchronize(SyncAction::Fetch, model.canSynchronize());

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 1 behind"_s);
    EXPECT_EQ(model.overview().counts.pullLabel(), u"Pull · 1"_s);
    EXPECT_EQ(model.overview().counts.fetchedText, u"Fetched 14:05"_s);
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_EQ(fetched.at(0).at(0).toDateTime(), SyncRig::fivePastTwo());
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), SyncRig::fivePastTwo());
    EXPECT_TRUE(model.canPull());
}

TEST(RemotesModelTest, AQuietFetchRecordsItsTimeOnlyWhenItSucceeded)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    sync.pushFromElsewhere();
    ASSERT_TRUE(model.canFetchQuietly());
    QSignalSpy fetched(&model, &Application::RemotesModel::fetched);

    const std::optional<Domain::GitWriteResult> result = valueOf(model.fetchQuietlyAsync({}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(fetched.count(), 1);
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), SyncRig::fivePastTwo());

    // A quiet fetch whose token is already cancelled does not succeed and records nothing.
    sync.time->advance(std::chrono::minutes(5));
    Domain::CancellationSource cancelled;
    cancelled.cancel();
    const std::optional<Domain::GitWriteResult> stopped = valueOf(model.fetchQuietlyAsync(cancelled.token()));
    if (stopped) {
        EXPECT_NE(stopped->outcome, GitWriteOutcome::Succeeded);
    }
    EXPECT_EQ(fetched.count(), 1);
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), SyncRig::fivePastTwo());
}

TEST(RemotesModelTest, ReadTrackedGivesTheUpstreamStateAndPushToSendsTheBranchThere)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    const QString head = sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    sync.rig.refresh();
    sync.settle();

    const std::optional<Domain::RepositorySyncState> tracked = valueOf(model.readTrackedAsync());
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->upstreamName(), u"origin/main"_s);
    EXPECT_EQ(tracked->ahead, 1);

    const std::optional<Domain::GitWriteResult> pushed = valueOf(model.pushToAsync(*tracked));
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->outcome, GitWriteOutcome::Succeeded) << pushed->message.toStdString();
    EXPECT_EQ(sync.remote.git({ u"rev-parse"_s, u"main"_s }).text(), head);
}

TEST(RemotesModelTest, ClearForgetsTargetAndOverviewAndTheSyncLines)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    sync.rig.statusBar->setSyncOperationText(u"Fetched origin"_s);
    sync.rig.statusBar->setSyncDetails(u"details"_s);
    ASSERT_TRUE(model.overview().state);

    model.clear();

    EXPECT_FALSE(model.overview().state);
    EXPECT_EQ(model.overview().message, u"Choose an existing remote to synchronize."_s);
    EXPECT_EQ(model.target().remoteName(), std::nullopt);
    EXPECT_EQ(sync.rig.statusBar->syncOperationText(), QString());
    EXPECT_EQ(sync.rig.statusBar->syncDetails(), QString());
    EXPECT_FALSE(model.canSynchronize());
}

TEST(RemotesModelTest, FetchRemoteFetchesOneNamedRemoteWithoutRecordingIt)
{
    SyncRig sync;
    TestRepository other = TestRepository::bare();
    sync.local.git({ u"push"_s, other.root(), u"main:side"_s });
    sync.local.git({ u"remote"_s, u"add"_s, u"other"_s, other.root() });
    sync.open();
    Application::RemotesModel& model = sync.model();

    const std::optional<Domain::GitWriteResult> fetched = valueOf(model.fetchRemoteAsync(u"other"_s));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->outcome, GitWriteOutcome::Succeeded) << fetched->message.toStdString();
    EXPECT_EQ(sync.local.tryGit({ u"rev-parse"_s, u"--verify"_s, u"refs/remotes/other/side"_s }).exitCode, 0);
    EXPECT_EQ(model.lastFetchOf(u"other"_s), std::nullopt);
}

} // namespace
} // namespace Orvo::Tests

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;

TEST(RemotesModelSyncTest, APullThatStopsAtConflictsStillRecordsTheFetch)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    sync.pushFromElsewhere(u"a.txt"_s);
    sync.local.commitFile(u"a.txt"_s, "mine\n", u"Mine"_s);
    sync.rig.refresh();
    sync.settle();
    ASSERT_TRUE(model.canPull());
    QSignalSpy fetched(&model, &Application::RemotesModel::fetched);

    const std::optional<Domain::GitWriteResult> result = sync.synchronize(SyncAction::Pull, model.canPull());

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::NeedsResolution) << result->message.toStdString();
    EXPECT_EQ(fetched.count(), 1);
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), SyncRig::fivePastTwo());
}

TEST(RemotesModelSyncTest, AFetchThatFailsRecordsNothing)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    QSignalSpy fetched(&model, &Application::RemotesModel::fetched);
    const QString away = sync.remote.root() + u".away"_s;
    ASSERT_TRUE(QDir().rename(sync.remote.root(), away));

    const std::optional<Domain::GitWriteResult> result = sync.synchronize(SyncAction::Fetch, model.canSynchronize());

    ASSERT_TRUE(QDir().rename(away, sync.remote.root()));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->started()) << result->message.toStdString();
    EXPECT_EQ(fetched.count(), 0);
    EXPECT_EQ(model.lastFetchOf(u"origin"_s), std::nullopt);
    EXPECT_EQ(model.overview().counts.fetchedText, QString());
}

TEST(RemotesModelSyncTest, ABranchNewOnTheRemoteIsPublishedWithItsUpstream)
{
    SyncRig sync;
    sync.local.git({ u"switch"_s, u"-c"_s, u"feature"_s });
    const QString head = sync.local.commitFile(u"f.txt"_s, "f\n", u"Feature"_s);
    sync.open();
    Application::RemotesModel& model = sync.model();
    // The branch tracks nothing: the user picks the remote.
    EXPECT_EQ(model.target().remoteName(), std::nullopt);
    model.choose(u"origin"_s, std::nullopt);
    sync.settle();
    ASSERT_TRUE(model.overview().state);
    ASSERT_TRUE(model.overview().state->branch);
    EXPECT_TRUE(model.overview().state->branch->isNew);
    ASSERT_TRUE(model.canPush());
    std::optional<Domain::GitWriteRequest> written;
    sync.rig.writer->afterWrite = [&written](const Domain::GitWriteRequest& request) { written = request; };

    const std::optional<Domain::GitWriteResult> result = valueOf(model.pushAsync());
    sync.settle();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    ASSERT_TRUE(written && written->is<Domain::PublishRequest>());
    const Domain::PublishOperation& publish = written->as<Domain::PublishRequest>()->publish;
    EXPECT_EQ(publish.kind, Domain::PublishKind::ExistingRemote);
    EXPECT_EQ(publish.remoteName, u"origin"_s);
    EXPECT_EQ(publish.branch, u"feature"_s);
    EXPECT_TRUE(publish.push);
    EXPECT_EQ(publish.remoteBranch, u"feature"_s);
    EXPECT_EQ(sync.remote.git({ u"rev-parse"_s, u"feature"_s }).text(), head);
    EXPECT_EQ(
        sync.local.git({ u"rev-parse"_s, u"--abbrev-ref"_s, u"feature@{upstream}"_s }).text(), u"origin/feature"_s);
    // The target follows the published branch: nothing left to push.
    EXPECT_EQ(model.target().remoteName(), u"origin"_s);
    EXPECT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 0 behind"_s);
}

TEST(RemotesModelSyncTest, APushWithAnUpstreamIsAPlainPush)
{
    SyncRig sync;
    const QString head = sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_TRUE(model.canPush());
    std::optional<Domain::GitWriteRequest> written;
    sync.rig.writer->afterWrite = [&written](const Domain::GitWriteRequest& request) { written = request; };

    const std::optional<Domain::GitWriteResult> result = valueOf(model.pushAsync());
    sync.settle();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    ASSERT_TRUE(written && written->is<Domain::SyncRequest>());
    EXPECT_EQ(written->as<Domain::SyncRequest>()->action, SyncAction::Push);
    EXPECT_EQ(sync.remote.git({ u"rev-parse"_s, u"main"_s }).text(), head);
    EXPECT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 0 behind"_s);
}

} // namespace
} // namespace Orvo::Tests
