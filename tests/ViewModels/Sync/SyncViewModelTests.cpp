// The sync panel over a real repository whose origin is a real bare repository: the counts it shows, fetch, pull
// and push moving refs as git itself would, a rejected push, and the remote and upstream pickers following the
// remotes model.

#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using ViewModels::SyncSelection;

TEST(SyncViewModelTest, TheCountsFollowLocalCommitsAndTheButtonsNameThem)
{
    SyncPanelRig rig;
    rig.open();
    ViewModels::SyncViewModel& panel = rig.panel();
    EXPECT_EQ(panel.countsText(), u"↑ 0 ahead  ·  ↓ 0 behind"_s);
    EXPECT_EQ(panel.pushLabel(), u"Push"_s);
    EXPECT_EQ(panel.pullLabel(), u"Pull"_s);
    EXPECT_FALSE(panel.isSyncBusy());
    EXPECT_TRUE(panel.canChooseSyncTarget());
    EXPECT_TRUE(panel.fetchCommand()->canExecute());
    EXPECT_EQ(rig.selection().remoteLabel(), u"origin"_s);
    EXPECT_EQ(rig.selection().branchLabel(), u"main"_s);

    QSignalSpy panelChanges(&panel, &ViewModels::SyncViewModel::panelChanged);
    rig.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    rig.refresh();

    EXPECT_EQ(panel.countsText(), u"↑ 1 ahead  ·  ↓ 0 behind"_s);
    EXPECT_EQ(panel.pushLabel(), u"Push · 1"_s);
    EXPECT_GE(panelChanges.count(), 1);
    EXPECT_TRUE(panel.pushCommand()->canExecute());
}

TEST(SyncViewModelTest, WithoutARemoteNothingCanBeFetchedPulledOrPushed)
{
    SyncPanelRig rig(false);
    rig.open();
    ViewModels::SyncViewModel& panel = rig.panel();
    EXPECT_FALSE(panel.fetchCommand()->canExecute());
    EXPECT_FALSE(panel.pullCommand()->canExecute());
    EXPECT_FALSE(panel.pushCommand()->canExecute());
    EXPECT_EQ(rig.selection().remoteLabel(), u"Choose remote"_s);
    EXPECT_EQ(rig.selection().branchLabel(), u"Choose branch"_s);
    EXPECT_TRUE(rig.selection().remoteRows().isEmpty());
}

// A transfer from the panel, and what raw git would have left behind after the same transfer.
struct TransferCase {
    const char* name;
    std::function<ViewModels::Command*(ViewModels::SyncViewModel&)> command;
    // Makes the situation the transfer resolves; returns the commit each ref must then hold.
    std::function<void(SyncPanelRig&, QString& localMain, QString& trackingMain, QString& remoteMain)> prepare;
    QString counts;
};

void PrintTo(const TransferCase& transfer, std::ostream* out)
{
    *out << transfer.name;
}

class SyncTransferTest : public testing::TestWithParam<TransferCase> { };

TEST_P(SyncTransferTest, MovesTheRefsAsGitWould)
{
    const TransferCase& transfer = GetParam();
    SyncPanelRig rig;
    QString localMain;
    QString trackingMain;
    QString remoteMain;
    transfer.prepare(rig, localMain, trackingMain, remoteMain);
    rig.open();
    ViewModels::Command* command = transfer.command(rig.panel());
    ASSERT_TRUE(command->canExecute());

    rig.run(command);

    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/heads/main"_s), localMain);
    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/remotes/origin/main"_s), trackingMain);
    EXPECT_EQ(SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s), remoteMain);
    EXPECT_EQ(rig.local.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_EQ(rig.panel().countsText(), transfer.counts);
}

INSTANTIATE_TEST_SUITE_P(Transfers, SyncTransferTest,
    testing::Values(
        TransferCase { .name = "Fetch",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.fetchCommand(); },
            .prepare =
                [](SyncPanelRig& rig, QString& local, QString& tracking, QString& remote) {
                    local = SyncPanelRig::idOf(rig.local, u"HEAD"_s);
                    tracking = remote = rig.pushFromElsewhere();
                },
            .counts = u"↑ 0 ahead  ·  ↓ 1 behind"_s },
        TransferCase { .name = "Pull",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.pullCommand(); },
            .prepare = [](SyncPanelRig& rig, QString& local, QString& tracking,
                           QString& remote) { local = tracking = remote = rig.pushFromElsewhere(); },
            .counts = u"↑ 0 ahead  ·  ↓ 0 behind"_s },
        TransferCase { .name = "Push",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.pushCommand(); },
            .prepare
            = [](SyncPanelRig& rig, QString& local, QString& tracking,
                  QString& remote) { local = tracking = remote = rig.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s); },
            .counts = u"↑ 0 ahead  ·  ↓ 0 behind"_s }),
    [](const testing::TestParamInfo<TransferCase>& info) { return std::string(info.param.name); });

TEST(SyncViewModelTest, APushTheRemoteRejectsSaysToFetchFirstAndLeavesTheRemoteAsItWas)
{
    SyncPanelRig rig;
    const QString theirs = rig.pushFromElsewhere();
    const QString mine = rig.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    rig.open();
    ASSERT_TRUE(rig.panel().pushCommand()->canExecute());

    rig.run(rig.panel().pushCommand());

    EXPECT_EQ(SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s), theirs);
    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/heads/main"_s), mine);
    EXPECT_TRUE(rig.shell.rig.statusBar->status().contains(
        u"Push was rejected because the destination has commits you do not have. Fetch and review before pulling "
        "or pushing again."_s))
        << rig.shell.rig.statusBar->status().toStdString();
}

TEST(SyncViewModelTest, ChoosingAnotherRemoteEmptiesTheUpstreamListThenFillsItWithTheTrackedBranch)
{
    SyncPanelRig rig;
    const TestRepository backup = TestRepository::bare();
    rig.local.git({ u"remote"_s, u"add"_s, u"backup"_s, backup.root() });
    rig.local.git({ u"push"_s, u"backup"_s, u"main"_s, u"main:release"_s });
    rig.open();
    ViewModels::SyncViewModel& panel = rig.panel();
    ASSERT_EQ(rig.selection().remoteRows(),
        (QList<ViewModels::SyncRemoteRow> {
            { .name = u"backup"_s, .isChosen = false }, { .name = u"origin"_s, .isChosen = true } }));
    panel.setRemotePickerOpen(true);

    panel.chooseRemoteCommand()->execute(QVariant::fromValue(rig.selection().remoteRows().constFirst()));

    EXPECT_FALSE(panel.isRemotePickerOpen());
    EXPECT_EQ(rig.selection().remoteLabel(), u"backup"_s);
    EXPECT_TRUE(rig.selection().branches().isEmpty());
    EXPECT_EQ(rig.selection().branchLabel(), u"Choose branch"_s);
    rig.settle();
    EXPECT_EQ(rig.selection().remoteLabel(), u"backup"_s);
    EXPECT_EQ(SyncPanelRig::labelsOf(rig.selection().branches()), (QStringList { u"main"_s, u"release"_s }));
    EXPECT_EQ(rig.selection().branchLabel(), u"Choose branch"_s);

    // Back on origin, the branch main tracks is the chosen one once origin's state arrived.
    panel.chooseRemoteCommand()->execute(QVariant::fromValue(rig.selection().remoteRows().constLast()));
    EXPECT_TRUE(rig.selection().branches().isEmpty());
    rig.settle();
    EXPECT_EQ(SyncPanelRig::labelsOf(rig.selection().branches()), (QStringList { u"main"_s }));
    ASSERT_NE(rig.selection().selectedBranch(), nullptr);
    EXPECT_EQ(rig.selection().branchLabel(), u"main"_s);
    EXPECT_TRUE(rig.selection().selectedBranch()->isChosen());
    EXPECT_EQ(rig.panel().countsText(), u"↑ 0 ahead  ·  ↓ 0 behind"_s);

    // Choosing the remote already chosen changes nothing and reads nothing.
    QSignalSpy changed(rig.panel().selection(), &SyncSelection::changed);
    panel.chooseRemote(u"origin"_s);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(panel.isSyncBusy());
}

TEST(SyncViewModelTest, EnterInTheUpstreamSearchTakesTheFirstMatchAndAnotherNameIsWarnedAbout)
{
    SyncPanelRig rig;
    for (const QString& branch : { u"dev"_s, u"feature/MAp"_s, u"maintenance"_s })
        rig.local.git({ u"push"_s, u"origin"_s, u"main:"_s + branch });
    rig.local.git({ u"fetch"_s, u"origin"_s });
    rig.open();
    ViewModels::SyncViewModel& panel = rig.panel();
    ASSERT_EQ(SyncPanelRig::labelsOf(rig.selection().branches()),
        (QStringList { u"dev"_s, u"feature/MAp"_s, u"main"_s, u"maintenance"_s }));

    panel.openUpstreamPickerCommand()->execute();
    panel.setUpstreamPickerOpen(true);
    rig.selection().setSearch(u"MA"_s);
    EXPECT_EQ(SyncPanelRig::labelsOf(rig.selection().visible()),
        (QStringList { u"feature/MAp"_s, u"main"_s, u"maintenance"_s }));
    rig.selection().setSearch(u"   "_s);
    EXPECT_EQ(rig.selection().visible().size(), 4);
    rig.selection().setSearch(u"MAI"_s);
    panel.chooseFirstBranchCommand()->execute();
    EXPECT_FALSE(panel.isUpstreamPickerOpen());
    EXPECT_EQ(rig.selection().branchLabel(), u"main"_s);

    // Enter with nothing visible does nothing.
    panel.setUpstreamPickerOpen(true);
    rig.selection().setSearch(u"nothing like it"_s);
    panel.chooseFirstBranchCommand()->execute();
    EXPECT_TRUE(panel.isUpstreamPickerOpen());

    rig.selection().setSearch(u"DEV"_s);
    panel.chooseFirstBranchCommand()->execute();
    EXPECT_EQ(rig.selection().branchLabel(), u"dev"_s);
    rig.settle();
    EXPECT_EQ(rig.selection().branchLabel(), u"dev"_s);
    EXPECT_EQ(panel.pushWarning(), u"Push sends main into origin/dev."_s);
    // The search survives the new selection the read brought.
    EXPECT_EQ(rig.selection().search(), u"DEV"_s);
    EXPECT_EQ(std::count_if(rig.selection().branches().cbegin(), rig.selection().branches().cend(),
                  [](const SyncSelection::Row& row) { return row->isChosen(); }),
        1);
}

TEST(SyncViewModelTest, ABranchTheRemoteDoesNotHaveIsOfferedAsANewBranchAndFoundByThatSuffix)
{
    SyncPanelRig rig;
    rig.local.git({ u"checkout"_s, u"-b"_s, u"topic"_s });
    rig.open();
    // A branch without an upstream has no remote until the user chooses one.
    EXPECT_EQ(rig.selection().remoteLabel(), u"Choose remote"_s);
    EXPECT_EQ(rig.panel().message(), u"Choose an existing remote to synchronize."_s);
    rig.panel().chooseRemote(u"origin"_s);
    rig.settle();
    EXPECT_EQ(rig.panel().countsText(), u"topic is not on origin yet"_s);
    rig.selection().setSearch(u"NEW BRANCH"_s);
    EXPECT_EQ(SyncPanelRig::labelsOf(rig.selection().visible()), (QStringList { u"topic · new branch"_s }));
}

} // namespace
} // namespace Orvo::Tests
