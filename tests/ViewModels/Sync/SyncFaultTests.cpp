// Fetch, pull and push from the sync panel under faults: a pre-push hook that hangs until Cancel, and git's
// process group killed at moments spread over the transfer. The remote and the repository read back whole, the
// remote-tracking branch never names a commit the remote does not have, and the counts the panel shows after a
// fresh read are git's own.

#include "Support/FaultLoop.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

// The counts raw git gives for main against origin/main, as the panel words them.
QString gitCounts(const TestRepository& local)
{
    const QStringList counts
        = local.git({ u"rev-list"_s, u"--left-right"_s, u"--count"_s, u"main...origin/main"_s }).text().split(u'\t');
    return u"↑ "_s + counts.value(0) + u" ahead  ·  ↓ "_s + counts.value(1) + u" behind"_s;
}

TEST(SyncFaultTest, CancellingAPushWhoseHookHangsLeavesTheRemoteAndTheLocalCommitAsTheyWere)
{
    SyncPanelRig rig;
    const QString before = SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s);
    const QString mine = rig.local.commitFile(u"c.txt"_s, "c\n", u"Local"_s);
    QFile hook(rig.local.gitDir() + u"/hooks/pre-push"_s);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\nsleep 30\n");
    hook.close();
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    rig.open();
    ASSERT_TRUE(rig.panel().pushCommand()->canExecute());

    rig.panel().pushCommand()->execute();
    ASSERT_TRUE(rig.shell.repository().isWriting());
    // The window stays responsive while git waits: the panel's guards answer, and Cancel is taken.
    EXPECT_FALSE(rig.panel().pushCommand()->canExecute());
    QThread::msleep(300);
    rig.shell.repository().writer().cancel();
    ASSERT_TRUE(runUntil([&] { return !rig.shell.repository().isWriting(); }));
    rig.settle();
    rig.refresh();

    EXPECT_EQ(SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s), before);
    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/heads/main"_s), mine);
    EXPECT_EQ(SyncPanelRig::idOf(rig.local, u"refs/remotes/origin/main"_s), before);
    EXPECT_EQ(rig.panel().countsText(), u"↑ 1 ahead  ·  ↓ 0 behind"_s);
    EXPECT_EQ(locksAndPrivateIndexes(rig.local), QStringList());
    EXPECT_TRUE(readsBackWhole(rig.local));
    EXPECT_TRUE(readsBackWhole(*rig.remote));
}

struct KilledCase {
    const char* name;
    std::function<ViewModels::Command*(ViewModels::SyncViewModel&)> command;
    // Gives the transfer something to do again before every run.
    std::function<void(SyncPanelRig&, int run)> prepare;
};

void PrintTo(const KilledCase& killed, std::ostream* out)
{
    *out << killed.name;
}

class SyncKilledTest : public testing::TestWithParam<KilledCase> { };

TEST_P(SyncKilledTest, AKilledTransferLeavesRefsThatGitCanProve)
{
    const KilledCase& killed = GetParam();
    SyncPanelRig rig;
    rig.open();
    const int moments[] = { 0, 5, 15, 30, 60, 100, 180, 300 };
    int run = 0;
    for (const int moment : moments) {
        SCOPED_TRACE(testing::Message() << killed.name << ", cancelled after " << moment << " ms");
        killed.prepare(rig, run++);
        rig.refresh();
        ViewModels::Command* command = killed.command(rig.panel());
        ASSERT_TRUE(command->canExecute());
        command->execute();
        QElapsedTimer clock;
        clock.start();
        runUntil([&] { return clock.elapsed() >= moment || !rig.shell.repository().isWriting(); });
        rig.shell.repository().writer().cancel();
        ASSERT_TRUE(runUntil([&] { return !rig.shell.repository().isWriting(); }));
        rig.settle();
        rig.refresh();

        // The remote-tracking branch names a commit the remote has, and the remote's branch reads back.
        const QString tracking = SyncPanelRig::idOf(rig.local, u"refs/remotes/origin/main"_s);
        const QString remoteMain = SyncPanelRig::idOf(*rig.remote, u"refs/heads/main"_s);
        EXPECT_EQ(rig.remote->tryGit({ u"merge-base"_s, u"--is-ancestor"_s, tracking, remoteMain }).exitCode, 0);
        EXPECT_EQ(locksAndPrivateIndexes(rig.local), QStringList());
        EXPECT_TRUE(readsBackWhole(rig.local));
        EXPECT_TRUE(readsBackWhole(*rig.remote));
        EXPECT_EQ(rig.local.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
        EXPECT_EQ(rig.panel().countsText(), gitCounts(rig.local));
        // Whatever the kill left, the next transfer of the same kind finishes the work.
        rig.local.tryGit({ u"pull"_s, u"--no-rebase"_s, u"-q"_s });
        rig.local.tryGit({ u"push"_s, u"-q"_s });
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, SyncKilledTest,
    testing::Values(
        KilledCase { .name = "Fetch",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.fetchCommand(); },
            .prepare = [](SyncPanelRig& rig,
                           int run) { rig.pushFromElsewhere(u"fetched-"_s + QString::number(run) + u".txt"_s); } },
        KilledCase { .name = "Pull",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.pullCommand(); },
            .prepare = [](SyncPanelRig& rig,
                           int run) { rig.pushFromElsewhere(u"pulled-"_s + QString::number(run) + u".txt"_s); } },
        KilledCase { .name = "Push",
            .command = [](ViewModels::SyncViewModel& panel) -> ViewModels::Command* { return panel.pushCommand(); },
            .prepare =
                [](SyncPanelRig& rig, int run) {
                    rig.local.commitFile(u"pushed-"_s + QString::number(run) + u".txt"_s, "p\n", u"Local"_s);
                } }),
    [](const testing::TestParamInfo<KilledCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
