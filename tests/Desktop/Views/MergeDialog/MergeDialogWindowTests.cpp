// The merge dialog in the composed window, offscreen, driven by real keys and clicks: the tool bar's Merge button
// and Ctrl+Shift+M open it, Escape closes it, a source chosen with the keyboard is merged by the confirm button, and
// the key does nothing on the repository list. A merge or a rebase held up by a hook that hangs is stopped by the
// dialog's Cancel, its close button or Escape: git and the hook end, and the window says what a fresh read shows.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/CaseNames.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Rebase/RebaseBranchViewModel.h"
#include "ViewModels/Rebase/RebaseDraft.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// main with two commits, and "feature" from the first with a commit of its own, so that merging feature into main
// makes a merge commit.
TestRepository divergedBranches()
{
    TestRepository folder;
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    folder.git({ u"branch"_s, u"feature"_s });
    folder.commitFile(u"a.txt"_s, "main\n", u"Main edit"_s);
    folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Feature work"_s);
    folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
    return folder;
}

// Waits until the window shows the repository with the merge dialog ready to open, and activates the window.
testing::AssertionResult shownAndActive(ShellWindowRig& rig)
{
    rig.composition->show();
    if (!runUntil([&] {
            ViewModels::MergeDialogViewModel* dialog = rig.shell().dialogs().mergeDialog;
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy() && dialog
                && dialog->openCommand()->canExecute();
        }))
        return testing::AssertionFailure() << "the repository was not shown";
    rig.window().window().requestActivate();
    return testing::AssertionSuccess();
}

TEST(MergeDialogWindowTest, TheToolBarAndCtrlShiftMOpenTheDialogThatMergesAChosenBranch)
{
    const TestRepository folder = divergedBranches();
    ShellWindowRig rig;
    rig.remember(folder.root());
    ASSERT_TRUE(shownAndActive(rig));
    QQuickWindow& window = rig.window().window();
    const auto isOpen = [&] { return rig.item(u"MergeBranchesOverlay"_s)->property("isOpen").toBool(); };
    ViewModels::MergeDraft& draft = *rig.shell().dialogs().mergeDialog->merge()->draft();

    ASSERT_TRUE(rig.click(u"MergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen() && rig.item(u"MergeFromSelector"_s)->hasActiveFocus(); }));
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));

    pressKey(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(runUntil([&] { return isOpen() && rig.item(u"MergeFromSelector"_s)->hasActiveFocus(); }));
    ASSERT_TRUE(runUntil([&] { return !draft.fromOptions().isEmpty(); }));
    for (int step = 0; step < 4 && draft.fromName() != u"feature"_s; ++step)
        pressKey(window, Qt::Key_Down);
    ASSERT_EQ(draft.fromName(), u"feature"_s);
    QQuickItem* confirm = rig.item(u"ConfirmMergeButton"_s);
    ASSERT_TRUE(runUntil([&] { return confirm->isEnabled(); }));
    EXPECT_EQ(confirm->property("text").toString(), u"Merge feature into main"_s);

    ASSERT_TRUE(rig.click(u"ConfirmMergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Merge branch 'feature' into main"_s);

    // On the repository list the key does nothing.
    pressKey(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return rig.shell().currentPage() != nullptr; }));
    ASSERT_TRUE(rig.shell().dialogs().mergeDialog->openCommand()->canExecute());
    pressKey(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(rig.shell().dialogs().mergeDialog->isOpen());
}

// How the user stops the merge.
enum class Stop { CancelButton, EscapeKey, CloseButton };

struct HungMergeCase {
    std::string name;
    // The hook that hangs, and how the user stops the merge while it does.
    QString hook;
    Stop stop;
    // Whether git had made the merge commit before the hook began to hang.
    bool merged;
    // The sentence the window shows once the merge has ended.
    QString answer;
};

void PrintTo(const HungMergeCase& test, std::ostream* out)
{
    *out << test.name;
}

// The process group of a running process; 0 when it no longer runs.
class HungMergeWindowTest : public testing::TestWithParam<HungMergeCase> { };

TEST_P(HungMergeWindowTest, IsStoppedFromTheDialogAndToldAsAFreshReadShows)
{
    const HungMergeCase& test = GetParam();
    const TestRepository folder = divergedBranches();
    const QString pidFile = folder.gitDir() + u"/hook-pid"_s;
    makeExecutable(folder.gitDir() + u"/hooks/"_s + test.hook,
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 300\n");
    const QString mainBefore = folder.head();
    const QString feature = folder.git({ u"rev-parse"_s, u"feature"_s }).text();
    ShellWindowRig rig;
    rig.remember(folder.root());
    ASSERT_TRUE(shownAndActive(rig));
    QQuickWindow& window = rig.window().window();
    ViewModels::MergeBranchesViewModel& merge = *rig.shell().dialogs().mergeDialog->merge();
    ViewModels::MergeDraft& draft = *merge.draft();
    const auto isOpen = [&] { return rig.item(u"MergeBranchesOverlay"_s)->property("isOpen").toBool(); };

    ASSERT_TRUE(rig.click(u"MergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen() && !draft.fromOptions().isEmpty(); }));
    for (int step = 0; step < 4 && draft.fromName() != u"feature"_s; ++step)
        pressKey(window, Qt::Key_Down);
    ASSERT_EQ(draft.fromName(), u"feature"_s);
    ASSERT_TRUE(runUntil([&] { return rig.item(u"ConfirmMergeButton"_s)->isEnabled(); }));
    ASSERT_TRUE(merge.summary().createsMergeCommit());
    ASSERT_TRUE(rig.click(u"ConfirmMergeButton"_s));

    qint64 hook = 0;
    ASSERT_TRUE(runUntil([&] { return (hook = recordedNumber(pidFile)) > 0; }));
    const qint64 group = processGroupOf(hook);
    ASSERT_GT(group, 0) << "the hook ended by itself";
    ASSERT_TRUE(merge.isMerging());
    ASSERT_TRUE(isOpen());
    // The confirm button that had the focus is off while the merge runs; the dialog keeps the keys.
    QQuickItem* const overlay = rig.item(u"MergeBranchesOverlay"_s);
    ASSERT_TRUE(runUntil([&] {
        QQuickItem* const focused = window.activeFocusItem();
        return focused == overlay || overlay->isAncestorOf(focused);
    }));

    if (test.stop == Stop::CancelButton)
        ASSERT_TRUE(rig.click(u"CancelMergeButton"_s));
    else
        pressKey(window, Qt::Key_Escape);
    // Git, the hook and its sleep all end: half a minute is a bound for that on a slow, loaded machine, and ending
    // long before the hook's five minutes proves the cancel ended them.
    ASSERT_TRUE(groupEnds(group, std::chrono::seconds(30)));
    ASSERT_TRUE(runUntil([&] { return !merge.isMerging() && !rig.shell().repository()->isBusy(); }));

    EXPECT_EQ(rig.item(u"StatusText"_s)->property("text").toString(), test.answer);
    if (test.merged) {
        // Git had finished: the merge is done, and the dialog closed as after any merge.
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%P"_s }).text(), mainBefore + u' ' + feature);
    } else {
        // Nothing was merged: the dialog stays with the user's choice and says so.
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(rig.item(u"MergeNotice"_s)->property("text").toString(), test.answer);
        EXPECT_EQ(draft.fromName(), u"feature"_s);
        EXPECT_EQ(folder.head(), mainBefore);
        EXPECT_FALSE(QFile::exists(folder.gitDir() + u"/MERGE_HEAD"_s));
    }
    EXPECT_EQ(folder.git({ u"rev-parse"_s, u"feature"_s }).text(), feature);
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_EQ(QDir(folder.gitDir()).entryList({ u"*.lock"_s, u"orvo-write-*"_s }, QDir::Files), QStringList());
    EXPECT_FALSE(rig.shell().repository()->needsReview());
}

INSTANTIATE_TEST_SUITE_P(Moments, HungMergeWindowTest,
    testing::Values(HungMergeCase { "CancelWhileAHookHoldsTheCommit", u"pre-merge-commit"_s, Stop::CancelButton, false,
                        u"Merge stopped; verification found the branch and working tree unchanged."_s },
        HungMergeCase { "EscapeWhileAHookHoldsTheCommit", u"pre-merge-commit"_s, Stop::EscapeKey, false,
            u"Merge stopped; verification found the branch and working tree unchanged."_s },
        HungMergeCase { "CancelAfterGitMadeTheCommit", u"post-merge"_s, Stop::CancelButton, true,
            u"Merge commit completed and was verified after interruption."_s }),
    CaseName());

struct HungRebaseCase {
    std::string name;
    Stop stop;
};

void PrintTo(const HungRebaseCase& test, std::ostream* out)
{
    *out << test.name;
}

class HungRebaseWindowTest : public testing::TestWithParam<HungRebaseCase> { };

// A rebase whose pre-rebase hook hangs keeps the dialog modal: its Cancel, its close button and Escape stop it, git
// and the hook end, and the dialog stays open saying what the fresh read shows: nothing was rebased.
TEST_P(HungRebaseWindowTest, IsStoppedFromTheDialogAndToldAsAFreshReadShows)
{
    const TestRepository folder = divergedBranches();
    folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
    const QString pidFile = folder.gitDir() + u"/hook-pid"_s;
    makeExecutable(folder.gitDir() + u"/hooks/pre-rebase"_s,
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 300\n");
    const QString featureBefore = folder.head();
    ShellWindowRig rig;
    rig.remember(folder.root());
    ASSERT_TRUE(shownAndActive(rig));
    QQuickWindow& window = rig.window().window();
    ViewModels::RebaseBranchViewModel& rebase = *rig.shell().dialogs().mergeDialog->rebase();
    ViewModels::RebaseDraft& draft = *rebase.draft();
    const auto isOpen = [&] { return rig.item(u"MergeBranchesOverlay"_s)->property("isOpen").toBool(); };

    ASSERT_TRUE(rig.click(u"MergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen(); }));
    ASSERT_TRUE(rig.click(u"ShowRebaseButton"_s));
    ASSERT_TRUE(runUntil([&] { return !draft.ontoOptions().isEmpty(); }));
    for (qsizetype row = 0; row < draft.ontoOptions().size(); ++row) {
        if (draft.ontoOptions().at(row).name() == u"main"_s)
            draft.setOntoIndex(static_cast<int>(row));
    }
    ASSERT_EQ(draft.ontoName(), u"main"_s);
    ASSERT_TRUE(runUntil([&] { return rig.item(u"ConfirmRebaseButton"_s)->isEnabled(); }));
    ASSERT_TRUE(rig.click(u"ConfirmRebaseButton"_s));

    qint64 hook = 0;
    ASSERT_TRUE(runUntil([&] { return (hook = recordedNumber(pidFile)) > 0; }));
    const qint64 group = processGroupOf(hook);
    ASSERT_GT(group, 0) << "the hook ended by itself";
    ASSERT_TRUE(rebase.isRebasing());
    ASSERT_TRUE(isOpen());

    switch (GetParam().stop) {
    case Stop::CancelButton: ASSERT_TRUE(rig.click(u"CancelMergeButton"_s)); break;
    case Stop::CloseButton:
        ASSERT_TRUE(
            click(rig.item(u"MergeBranchesOverlay"_s)->findChild<QQuickItem*>(u"CloseButton"_s), u"CloseButton"_s));
        break;
    case Stop::EscapeKey: pressKey(window, Qt::Key_Escape); break;
    }
    // Git, the hook and its sleep all end: half a minute is a bound for that on a slow, loaded machine, and ending
    // long before the hook's five minutes proves the cancel ended them.
    ASSERT_TRUE(groupEnds(group, std::chrono::seconds(30)));
    ASSERT_TRUE(runUntil([&] { return !rebase.isRebasing() && !rig.shell().repository()->isBusy(); }));

    const QString answer = u"The rebase was stopped before anything changed."_s;
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(rig.item(u"RebaseNotice"_s)->property("text").toString(), answer);
    EXPECT_EQ(rig.item(u"StatusText"_s)->property("text").toString(), answer);
    EXPECT_EQ(folder.head(), featureBefore);
    EXPECT_EQ(folder.git({ u"branch"_s, u"--show-current"_s }).text(), u"feature"_s);
    EXPECT_FALSE(QFile::exists(folder.gitDir() + u"/rebase-merge"_s));
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_FALSE(rig.shell().repository()->needsReview());
}

INSTANTIATE_TEST_SUITE_P(Ways, HungRebaseWindowTest,
    testing::Values(HungRebaseCase { "CancelButton", Stop::CancelButton },
        HungRebaseCase { "EscapeKey", Stop::EscapeKey }, HungRebaseCase { "CloseButton", Stop::CloseButton }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
