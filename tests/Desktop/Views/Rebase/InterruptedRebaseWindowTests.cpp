// A rebase whose git was killed after it staged a pick's result and before it committed it, continued in the whole
// window as a run composes it: the rebase page proposes the plan's message for the step, Continue replays the step
// from its own commit, and the answer and the history it leads to are those of the unbroken rebase.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/Writes/WriteRequests.h"
#include "Support/OrphanReaper.h"
#include "Support/RoutedWrites.h"
#include "Support/StepKillSwitches.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

Domain::GitWriteRequest rebaseOntoOther(const TestRepository& repository)
{
    return Domain::GitWriteRequest(Domain::RebaseRequest { .common = { .expected = plannedOn(repository) },
        .ontoName = u"other"_s,
        .ontoHead = repository.git({ u"rev-parse"_s, u"other"_s }).text() });
}

bool rebaseRunning(const TestRepository& repository)
{
    return QFileInfo::exists(QDir(repository.gitDir()).filePath(u"rebase-merge"_s));
}

TEST(InterruptedRebaseWindow, ContinueReplaysTheStepWithThePlansMessageAndEndsWithThePlannedHistory)
{
    TestRepository folder;
    rebaseBranch(folder);
    installKillSwitches(folder);
    const OrphanReaper reaper(QDir(switchFolder(folder)).filePath(u"groups"_s));
    const QString original = folder.head();
    ASSERT_EQ(execute(rebaseOntoOther(folder)).outcome, Domain::GitWriteOutcome::Succeeded);
    const QStringList expected = historyAfter(folder, u"other"_s);
    folder.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, original });
    QDir(QDir(folder.gitDir()).filePath(u"orvo-rebase"_s)).removeRecursively();
    arm(folder, Arm { u"commit"_s, 2 });
    execute(rebaseOntoOther(folder));
    ASSERT_TRUE(killed(folder));
    arm(folder, std::nullopt);
    ASSERT_TRUE(rebaseRunning(folder));

    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] {
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
            && rig.item(u"RebaseButton"_s) && rig.item(u"RebaseButton"_s)->isVisible();
    }));
    ASSERT_TRUE(rig.click(u"RebaseButton"_s));
    ASSERT_TRUE(runUntil(
        [&] { return rig.item(u"ContinueRebaseButton"_s) && rig.item(u"ContinueRebaseButton"_s)->isVisible(); }));
    // The message box holds the plan's message for the step, so Continue needs nothing typed.
    EXPECT_EQ(rig.item(u"RebaseMessageEditor"_s)->property("text").toString().trimmed(), u"step 2\n\nbody of step 2"_s);
    ASSERT_TRUE(runUntil([&] { return rig.item(u"ContinueRebaseButton"_s)->isEnabled(); }));

    ASSERT_TRUE(rig.click(u"ContinueRebaseButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rebaseRunning(folder) && !rig.shell().repository()->isBusy(); }));
    EXPECT_TRUE(runUntil([&] { return rig.shell().statusBar()->status() == u"Rebased main onto other."_s; }))
        << rig.shell().statusBar()->status().toStdString();
    EXPECT_EQ(historyAfter(folder, u"other"_s), expected);
    EXPECT_EQ(folder.git({ u"symbolic-ref"_s, u"--short"_s, u"HEAD"_s }).text(), u"main"_s);
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
}

} // namespace
} // namespace Orvo::Tests
