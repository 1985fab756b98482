// Force push with lease, the confirmed publish, the overview's failure texts and the guards' notifications, over
// real repositories and real bare remotes.

#include "Application/Coordination/RequeryTarget.h"
#include "Application/Sync/ConfirmedPublish.h"
#include "Application/Sync/RemotesModel.h"
#include "SyncRig.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::SyncAction;
using namespace Qt::StringLiterals;

// Takes a command's place in the repository's requery list and counts the calls, so a test can
// compare the count before and after a change.
class CountedRequery final : public Application::RequeryTarget {
public:
    void notifyCanExecuteChanged() override { ++count; }
    int count = 0;
};

// The lease push is judged on the bare remote itself: its main must end on the amended id, which a
// plain push would be refused for.
TEST(RemotesPublishTest, ARewrittenBranchIsForcePushedWithALease)
{
    SyncRig sync;
    sync.local.commitFile(u"c.txt"_s, "c\n", u"Pushed"_s);
    sync.local.git({ u"push"_s, u"origin"_s, u"main"_s });
    // Amending after the push leaves main and origin/main with one commit each that the other
    // lacks, so the branch has diverged and is not simply ahead.
    sync.local.git({ u"commit"_s, u"--amend"_s, u"-q"_s, u"-m"_s, u"Rewritten"_s });
    const QString rewritten = sync.local.head();
    sync.open();
    Application::RemotesModel& model = sync.model();

    // The state is an optional, and the next line dereferences it, so its absence has to end the
    // test here.
    ASSERT_TRUE(model.overview().state);
    EXPECT_TRUE(model.overview().state->isRewritten());
    // The remote does hold a commit main lacks, yet a rewritten branch must not offer a pull,
    // which would bring the replaced commit back.
    EXPECT_FALSE(model.canPull());
    ASSERT_TRUE(model.canForcePush());
    EXPECT_TRUE(model.forcePush().shows());
    EXPECT_EQ(model.forcePush().confirmTitle(), u"Replace origin/main with main?"_s);

    const std::optional<Domain::GitWriteResult> result = sync.synchronize(SyncAction::ForcePush, model.canForcePush());

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(sync.remote.git({ u"rev-parse"_s, u"main"_s }).text(), rewritten);
    // synchronize settles before it returns, so the overview has been read again by now. Both
    // sides point at the same commit, and the offer to replace has to be gone.
    EXPECT_FALSE(model.canForcePush());
    EXPECT_FALSE(model.forcePush().shows());
}

TEST(RemotesPublishTest, AConfirmedPublishSetsTheUpstreamAndClosesTheDialog)
{
    SyncRig sync;
    // The new branch has no upstream and does not exist on the remote, so the publish has to
    // create both.
    sync.local.git({ u"switch"_s, u"-c"_s, u"topic"_s });
    const QString head = sync.local.commitFile(u"t.txt"_s, "t\n", u"Topic"_s);
    sync.open();
    Application::RemotesModel& model = sync.model();
    EXPECT_EQ(model.publishContext().branchName(), u"topic"_s);
    EXPECT_EQ(model.publishContext().repositoryName, QFileInfo(sync.local.root()).fileName());

    const Domain::PublishInput input { .kind = Domain::PublishKind::ExistingRemote,
        .existingRemote = u"origin"_s,
        .targetBranch = u"topic"_s,
        .push = true };
    // Confirming only prepares the request. Nothing is pushed until runAsync is called, which
    // leaves room to inspect the request and attach the spy first.
    std::unique_ptr<Application::ConfirmedPublish> confirmed = model.confirmPublish(input, std::nullopt, std::nullopt);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->request().publish.branch, u"topic"_s);
    // Attached before the run, as a spy sees only later signals. Two are expected: one when the
    // operation turns busy and one when it ends.
    QSignalSpy busy(&model.publishing(), &Application::Operation::isBusyChanged);

    const std::optional<Domain::GitWriteResult> answer = valueOf(confirmed->runAsync());
    sync.settle();

    // No answer means the publish went through and there is nothing to tell the user. A refusal
    // comes back as a result with a message, as in the next test.
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(busy.count(), 2);
    EXPECT_FALSE(model.publishing().isBusy());
    EXPECT_EQ(sync.remote.git({ u"rev-parse"_s, u"topic"_s }).text(), head);
    // Git resolves this name only when topic has an upstream configured, so the line fails if the
    // push went through without setting one.
    EXPECT_EQ(sync.local.git({ u"rev-parse"_s, u"--abbrev-ref"_s, u"topic@{upstream}"_s }).text(), u"origin/topic"_s);
    EXPECT_EQ(model.target().remoteName(), u"origin"_s);
}

TEST(RemotesPublishTest, APublishTheWriterDoesNotStartSaysSoAndNothingIsConfirmedWithoutABranch)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    const Domain::PublishInput input { .kind = Domain::PublishKind::ExistingRemote,
        .existingRemote = u"origin"_s,
        .targetBranch = u"main"_s,
        .push = true };
    std::unique_ptr<Application::ConfirmedPublish> confirmed = model.confirmPublish(input, std::nullopt, std::nullopt);
    ASSERT_TRUE(confirmed);
    // Set after the confirmation, so the refusal has to come from runAsync: a publish that was
    // fine when confirmed can be impossible by the time it runs.
    sync.rig.repository->setNeedsReview(true);

    const std::optional<Domain::GitWriteResult> answer = valueOf(confirmed->runAsync());

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(answer->message, u"Publishing could not start. Refresh and try again."_s);
    // The writer was never entered, so the rejection is the answer to a write that did not start
    // and not the result of a failed git push.
    EXPECT_EQ(sync.rig.writer->entered, 0);

    // An existing remote wanted but none chosen, and a detached head: nothing to confirm.
    EXPECT_EQ(model.confirmPublish(
                  Domain::PublishInput { .kind = Domain::PublishKind::ExistingRemote }, std::nullopt, std::nullopt),
        nullptr);
    // The review flag is cleared so that the detached head alone is left as the reason for the
    // missing confirmation below. The input is the one that was accepted earlier.
    sync.rig.repository->setNeedsReview(false);
    sync.local.git({ u"switch"_s, u"--detach"_s, u"-q"_s });
    // The switch was made by running git directly, so the repository has to read itself again
    // before the model can know that no branch is checked out.
    sync.rig.refresh();
    EXPECT_EQ(model.confirmPublish(input, std::nullopt, std::nullopt), nullptr);
    EXPECT_FALSE(model.canSynchronize());
}

TEST(RemotesPublishTest, TheOverviewWordsACancelledAndAFailedRead)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    EXPECT_TRUE(sync.rig.repository->cancelRegistry().canCancel() == false);

    // Cancel while the read runs: the Cancel command interrupts it.
    model.begin();
    // No event loop turn lies between begin and these checks, so the read cannot have landed yet
    // and the test does not depend on how fast git answers.
    EXPECT_TRUE(model.isReading());
    EXPECT_FALSE(model.canReread());
    EXPECT_TRUE(sync.rig.repository->cancelRegistry().canCancel());
    sync.rig.repository->cancelRegistry().cancelAll();
    // The model stops reading as soon as it is cancelled, but the interrupted read has still to
    // land. The message is therefore checked only after settle.
    EXPECT_FALSE(model.isReading());
    sync.settle();
    EXPECT_FALSE(model.overview().state);
    EXPECT_EQ(model.overview().message, u"Reading sync information canceled. Press F5 to retry."_s);
    EXPECT_TRUE(model.canReread());

    // A remote the repository does not have cannot be read.
    model.choose(u"nowhere"_s, std::nullopt);
    sync.settle();
    EXPECT_FALSE(model.overview().state);
    EXPECT_EQ(
        model.overview().message, u"Sync information could not be read. Check the remote configuration and refresh."_s);
    EXPECT_FALSE(model.canSynchronize());
}

TEST(RemotesPublishTest, AWriteCancelsTheReadAndItsEndReadsAgain)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    // The commit reaches only the bare remote. The local repository learns of it through the
    // fetch, so the count of 1 behind at the end proves that the overview was read after the
    // write.
    sync.pushFromElsewhere();
    // Keeps the fetch inside the writer until release is called, which gives the checks below a
    // write that is certain to be still running.
    sync.rig.writer->hold();
    QCoro::Task<std::optional<Domain::GitWriteResult>> fetching
        = model.synchronizeAsync(SyncAction::Fetch, model.canSynchronize());
    // The write starts asynchronously. Without this wait the checks could run before the writer
    // was entered.
    ASSERT_TRUE(runUntil([&] { return sync.rig.writer->entered == 1; }));
    EXPECT_TRUE(sync.rig.repository->isWriting());
    EXPECT_FALSE(model.canSynchronize());
    EXPECT_FALSE(model.canFetchQuietly());
    EXPECT_FALSE(model.canReread());

    // A read asked for during the write does not start.
    model.begin();
    EXPECT_FALSE(model.isReading());

    sync.rig.writer->release();
    const std::optional<Domain::GitWriteResult> result = valueOf(std::move(fetching));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    sync.settle();
    // The colleague pushed one commit and main has none of its own, hence 0 ahead and 1 behind.
    EXPECT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 1 behind"_s);
    EXPECT_TRUE(model.canReread());
}

TEST(RemotesPublishTest, ChangingTheAccountChoiceAndTheReadStateRequeryTheCommands)
{
    SyncRig sync;
    CountedRequery commands;
    sync.rig.repository->requery().add({ &commands });
    sync.open();
    Application::RemotesModel& model = sync.model();
    QSignalSpy reading(&model, &Application::RemotesModel::isReadingChanged);

    // Opening the repository may already have notified the target, which was added before it, so
    // only the difference from this count says anything.
    const int before = commands.count;
    model.overview().accounts->setSelected(Domain::AccountChoice { .id = u"acc-other"_s, .display = u"other"_s });
    EXPECT_EQ(commands.count, before + 1);

    model.begin();
    sync.settle();
    // One signal for the start of the read and one for its end.
    EXPECT_EQ(reading.count(), 2);
    // Only a lower bound: the read has to requery the commands, but how often it does so is left
    // open.
    EXPECT_GT(commands.count, before + 1);
}

} // namespace
} // namespace Orvo::Tests
