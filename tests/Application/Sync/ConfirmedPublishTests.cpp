// A confirmed publish run through the real writer as one busy operation: when the dialog closes (the publish took
// effect) and when it stays open with the result.

#include "Application/Coordination/Operation.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/ConfirmedPublish.h"
#include "Application/Sync/RemotesModel.h"
#include "Support/TestRepository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Application::ConfirmedPublish;
using Application::Operation;
using Domain::GitWriteOutcome;
using Domain::PublishKind;
using Domain::PublishOperation;
using namespace Qt::StringLiterals;

// The exact message expected when a publish did not start and there is no write result to show. It
// is compared word for word, so a new wording has to be changed here too.
const QString notStarted = u"Publishing could not start. Refresh and try again."_s;

struct PublishingRepository {
    PublishingRepository() { local.commitFile(u"a.txt"_s, "a\n", u"First"_s); }

    // A publish of the current branch to the remote of that name.
    Domain::PublishRequest request(PublishKind kind, const QString& remote, std::optional<QString> url = std::nullopt)
    {
        // One snapshot supplies both the expected state and the branch names, so they cannot
        // disagree. The rig must already be open, because the snapshot is dereferenced here.
        const Snapshot snapshot = rig.repository->snapshot();
        return Domain::PublishRequest { .common = { .expected = snapshot },
            .publish = PublishOperation { .kind = kind,
                .remoteName = remote,
                .branch = snapshot->branch,
                .push = true,
                .remoteUrl = std::move(url),
                .remoteBranch = snapshot->branch } };
    }

    Application::RemotesModel& remotes() { return rig.repository->remotes(); }

    // Members are destroyed in reverse order, so the rig goes before the two repositories it works
    // on.
    TestRepository bare = TestRepository::bare();
    TestRepository local;
    LiveRig rig;
};

TEST(ConfirmedPublishTest, APublishThatSucceededClosesTheDialog)
{
    PublishingRepository repository;
    repository.rig.open(repository.local);
    ConfirmedPublish publish(
        repository.remotes(), repository.request(PublishKind::AddRemote, u"origin"_s, repository.bare.root()));
    // The spy is attached before the run so that it sees both changes: busy when the publish
    // begins and idle when it ends.
    QSignalSpy busy(&repository.remotes().publishing(), &Operation::isBusyChanged);
    QStringList progress;

    const auto answer = valueOf(publish.runAsync([&](const QString& line) { progress.append(line); }));

    // An empty answer lets the dialog close; a result keeps it open and is what it shows.
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(busy.count(), 2);
    EXPECT_FALSE(progress.isEmpty());
    // The empty answer alone does not prove success, as the next test shows, so the writer's own
    // record and the commit in the bare repository are checked as well.
    const auto& last = repository.rig.repository->writer().lastWrite();
    ASSERT_TRUE(last && last->result);
    EXPECT_EQ(last->result->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(repository.bare.git({ u"rev-parse"_s, u"HEAD"_s }).text(), repository.local.head());
}

TEST(ConfirmedPublishTest, APushThatFailsAfterTheRemoteWasConfiguredStillClosesTheDialog)
{
    PublishingRepository repository;
    // The remote is configured, but its URL has a suffix that leads to no repository, so the
    // publish gets past the configuration and fails at the push.
    repository.local.git({ u"remote"_s, u"add"_s, u"origin"_s, repository.bare.root() + u"-gone"_s });
    repository.rig.open(repository.local);
    ConfirmedPublish publish(repository.remotes(), repository.request(PublishKind::ExistingRemote, u"origin"_s));

    const auto answer = valueOf(publish.runAsync({}));

    EXPECT_EQ(answer, std::nullopt);
    const auto& last = repository.rig.repository->writer().lastWrite();
    ASSERT_TRUE(last && last->result);
    EXPECT_NE(last->result->outcome, GitWriteOutcome::Succeeded);
    // The branch now tracks origin although the push failed. That lasting change is why the dialog
    // closes instead of staying open with the failure.
    EXPECT_EQ(repository.local
                  .git({ u"config"_s, u"branch."_s + *repository.rig.repository->snapshot()->branch + u".remote"_s })
                  .text(),
        u"origin"_s);
}

TEST(ConfirmedPublishTest, APublishRefusedBeforeAnythingWasConfiguredKeepsTheDialogOpenWithItsResult)
{
    PublishingRepository repository;
    repository.rig.open(repository.local);
    // No remote named origin was added, so a publish to an existing remote is refused before it
    // changes anything.
    ConfirmedPublish publish(repository.remotes(), repository.request(PublishKind::ExistingRemote, u"origin"_s));

    const auto answer = valueOf(publish.runAsync({}));

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, GitWriteOutcome::Rejected);
    // The answer is the writer's own result passed on, not the general message for a publish that
    // could not start.
    EXPECT_EQ(answer, repository.rig.repository->writer().lastWrite()->result);
}

TEST(ConfirmedPublishTest, APublishTheWriterRefusesOrThatFindsAnotherRunningSaysItCouldNotStart)
{
    PublishingRepository repository;
    repository.rig.open(repository.local);
    ConfirmedPublish publish(
        repository.remotes(), repository.request(PublishKind::AddRemote, u"origin"_s, repository.bare.root()));

    // The writer refuses while this flag is set. It is cleared again before the later attempts,
    // which have to be able to start.
    repository.rig.repository->setNeedsReview(true);
    const auto refused = valueOf(publish.runAsync({}));
    repository.rig.repository->setNeedsReview(false);

    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, Domain::GitWriteResult::rejected(notStarted));
    EXPECT_EQ(refused->snapshot, nullptr);

    // The held writer keeps the first publish running while the second is tried. Waiting for
    // entered to reach 1 makes sure the second really meets a write in progress.
    repository.rig.writer->hold();
    QCoro::Task<std::optional<Domain::GitWriteResult>> first = publish.runAsync({});
    runEventsUntil([&] { return repository.rig.writer->entered == 1; });
    // This has to finish while the first is still held, since the release comes only afterwards.
    const auto second = valueOf(publish.runAsync({}));
    repository.rig.writer->release();
    EXPECT_EQ(valueOf(std::move(first)), std::nullopt);

    ASSERT_TRUE(second);
    EXPECT_EQ(second->message, notStarted);
    // Still one: neither the refused attempt nor the second one reached the held writer.
    EXPECT_EQ(repository.rig.writer->entered, 1);
}

TEST(ConfirmedPublishFaultTest, CancellingThePublishingOperationStopsTheWriteAndLosesNothing)
{
    PublishingRepository repository;
    repository.rig.open(repository.local);
    const QString head = repository.local.head();
    ConfirmedPublish publish(
        repository.remotes(), repository.request(PublishKind::AddRemote, u"origin"_s, repository.bare.root()));
    repository.rig.writer->hold();

    QCoro::Task<std::optional<Domain::GitWriteResult>> running = publish.runAsync({});
    runEventsUntil([&] { return repository.rig.writer->entered == 1; });
    // Cancelling comes after the write was entered and before it is released, so the request hits
    // a running write and is already set when that write goes on.
    repository.remotes().publishing().cancel();
    repository.rig.writer->release();
    const auto answer = valueOf(std::move(running));

    EXPECT_TRUE(repository.rig.writer->token.isCancellationRequested());
    // Nothing was configured before the cancellation, so the dialog stays open with a result. The
    // unchanged head and the empty list of remotes confirm that nothing was left behind.
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(repository.local.head(), head);
    EXPECT_EQ(repository.local.git({ u"remote"_s }).text(), QString());
    EXPECT_FALSE(repository.remotes().publishing().isBusy());
}

} // namespace
} // namespace Orvo::Tests
