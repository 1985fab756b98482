// How the remotes model's overview follows the repository: snapshots that restart the read, re-read it in place or
// leave it, the remote and branch the user chooses, and a read that finds the repository changed under it.

#include "Application/Sync/RemotesModel.h"
#include "SyncRig.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The overviews the model showed, each as whether it had a state and its message.
class OverviewLog {
public:
    explicit OverviewLog(Application::RemotesModel& model)
    {
        QObject::connect(&model, &Application::RemotesModel::overviewChanged, &model, [this, &model] {
            shown.append((model.overview().state ? u"state: "_s : u"empty: "_s) + model.overview().message);
        });
    }

    QStringList shown;
};

TEST(RemotesFollowingTest, ANewHeadRestartsTheReadAndMovedRemoteRefsRereadInPlace)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_TRUE(model.overview().state);

    // A new head: the overview is emptied first, then read again.
    OverviewLog restart(model);
    sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    sync.rig.refresh();
    EXPECT_TRUE(model.readScheduled());
    sync.settle();
    ASSERT_GE(restart.shown.size(), 3);
    EXPECT_EQ(restart.shown.at(0), u"empty: Choose an existing remote to synchronize."_s);
    EXPECT_EQ(restart.shown.at(1), u"empty: Reading local branch references…"_s);
    EXPECT_EQ(model.overview().counts.text, u"↑ 1 ahead  ·  ↓ 0 behind"_s);

    // Only the remote-tracking refs moved: the shown overview stays while it is read again.
    sync.pushFromElsewhere();
    sync.local.git({ u"fetch"_s, u"origin"_s });
    OverviewLog reread(model);
    sync.rig.refresh();
    EXPECT_TRUE(model.readScheduled());
    sync.settle();
    ASSERT_GE(reread.shown.size(), 2);
    EXPECT_EQ(reread.shown.at(0), u"state: Reading local branch references…"_s);
    EXPECT_EQ(model.overview().counts.text, u"↑ 1 ahead  ·  ↓ 1 behind"_s);

    // Nothing changed: the refresh itself reads the counts again, without emptying anything.
    OverviewLog same(model);
    sync.rig.refresh();
    EXPECT_FALSE(model.readScheduled());
    sync.settle();
    ASSERT_FALSE(same.shown.isEmpty());
    EXPECT_EQ(same.shown.at(0), u"state: Reading local branch references…"_s);
}

// A new head that came with moved remote-tracking refs: the whole state is read again, not only its counts.
TEST(RemotesFollowingTest, ANewHeadWithMovedRemoteRefsReadsTheWholeStateAgain)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_EQ(model.overview().counts.text, u"↑ 0 ahead  ·  ↓ 0 behind"_s);

    sync.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    sync.pushFromElsewhere();
    sync.local.git({ u"fetch"_s, u"origin"_s });
    sync.rig.refresh();
    sync.settle();

    EXPECT_EQ(model.overview().counts.text, u"↑ 1 ahead  ·  ↓ 1 behind"_s);
    ASSERT_TRUE(model.overview().state);
    EXPECT_EQ(model.overview().state->trackingHead,
        std::optional<QString>(sync.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text()));
}

TEST(RemotesFollowingTest, ChoosingAnotherRemoteDropsTheBranchAndTheSameRemoteReadsTheChosenOne)
{
    SyncRig sync;
    TestRepository other = TestRepository::bare();
    sync.local.git({ u"push"_s, u"origin"_s, u"main:release"_s });
    sync.local.git({ u"remote"_s, u"add"_s, u"other"_s, other.root() });
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_EQ(model.target().remoteName(), u"origin"_s);
    std::optional<Domain::SyncBranch> release;
    for (const Domain::SyncBranch& branch : model.branchChoice().branches)
        if (branch.sourceRef == u"refs/heads/release"_s)
            release = branch;
    ASSERT_TRUE(release);

    model.choose(u"origin"_s, release);
    sync.settle();
    ASSERT_TRUE(model.overview().state && model.overview().state->branch);
    EXPECT_EQ(model.overview().state->branch->sourceRef, u"refs/heads/release"_s);
    EXPECT_EQ(model.branchChoice().chosen, release);
    EXPECT_EQ(model.overview().target.warning, u"Push sends main into origin/release."_s);

    QList<Domain::SyncBranchChoice> choices;
    QObject::connect(&model, &Application::RemotesModel::choiceChanged, &model,
        [&choices](const Domain::SyncBranchChoice& choice) { choices.append(choice); });
    model.choose(u"other"_s, release);
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices.front(), Domain::SyncBranchChoice::empty());
    sync.settle();
    EXPECT_EQ(model.target().remoteName(), u"other"_s);
    ASSERT_TRUE(model.overview().state);
    EXPECT_EQ(model.overview().state->remote.name, u"other"_s);
}

TEST(RemotesFollowingTest, AReadThatFindsTheRepositoryChangedSaysSo)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    // The workspace moves on to another history that the root has not applied.
    sync.local.commitFile(u"c.txt"_s, "c\n", u"Elsewhere"_s);
    ASSERT_TRUE(valueOf(sync.rig.workspace->refreshAsync({})));

    model.begin();
    sync.settle();

    EXPECT_FALSE(model.overview().state);
    EXPECT_EQ(model.overview().message, u"Repository changed. Refresh to read the current sync target."_s);
    EXPECT_FALSE(model.canSynchronize());
    EXPECT_EQ(valueOf(model.synchronizeAsync(Domain::SyncAction::Fetch, true)), std::nullopt);
}

TEST(RemotesFollowingTest, AnUnconfirmedAccountChoiceBlocksSynchronisation)
{
    SyncRig sync;
    sync.open();
    Application::RemotesModel& model = sync.model();
    ASSERT_TRUE(model.canSynchronize());
    Application::SyncAccountSelection& accounts = *model.overview().accounts;
    ASSERT_TRUE(accounts.state());
    const std::optional<Domain::AccountChoice> saved = accounts.selected();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(accounts.isConfirmed());

    accounts.setSelected(Domain::AccountChoice { .id = u"acc-elsewhere"_s, .display = u"elsewhere"_s });
    EXPECT_FALSE(accounts.isConfirmed());
    EXPECT_FALSE(model.canSynchronize());
    EXPECT_FALSE(model.canFetchQuietly());
    EXPECT_TRUE(model.canSaveAccount());
    EXPECT_EQ(valueOf(model.synchronizeAsync(Domain::SyncAction::Fetch, model.canSynchronize())), std::nullopt);

    // Saving the saved choice again writes it and confirms it once the overview is read again.
    accounts.setSelected(saved);
    const std::optional<Domain::GitWriteResult> chosen
        = sync.synchronize(Domain::SyncAction::SelectAccount, model.canSaveAccount());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->outcome, Domain::GitWriteOutcome::Succeeded) << chosen->message.toStdString();
    EXPECT_TRUE(model.overview().accounts->isConfirmed());
    EXPECT_TRUE(model.canSynchronize());
}

} // namespace
} // namespace Orvo::Tests
