// The merge dialog in the composed window, offscreen, driven by real keys and clicks: the tool bar's Merge button
// and Ctrl+Shift+M open it, Escape closes it, a source chosen with the keyboard is merged by the confirm button, and
// the key does nothing on the repository list.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Merge/MergeDialogViewModel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(MergeDialogWindowTest, TheToolBarAndCtrlShiftMOpenTheDialogThatMergesAChosenBranch)
{
    TestRepository folder;
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    folder.git({ u"branch"_s, u"feature"_s });
    // Each branch gets a commit of its own after First, so the merge can't fast-forward and has to
    // make the commit whose subject is read at the end. The two commits touch different files, so
    // it meets no conflict.
    folder.commitFile(u"a.txt"_s, "main\n", u"Main edit"_s);
    folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Feature work"_s);
    folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    // The dialog pointer may still be null while the repository loads, so it is tested before its
    // command is asked.
    ASSERT_TRUE(runUntil([&] {
        ViewModels::MergeDialogViewModel* dialog = rig.shell().mergeDialog();
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy() && dialog
            && dialog->openCommand()->canExecute();
    }));
    QQuickWindow& window = rig.window().window();
    window.requestActivate();
    const auto isOpen = [&] { return rig.item(u"MergeBranchesOverlay"_s)->property("isOpen").toBool(); };
    ViewModels::MergeDraft& draft = *rig.shell().mergeDialog()->merge()->draft();

    ASSERT_TRUE(rig.click(u"MergeButton"_s));
    // Focus is awaited as well as opening, because the keys sent next go to whichever item holds
    // it.
    ASSERT_TRUE(runUntil([&] { return isOpen() && rig.item(u"MergeFromSelector"_s)->hasActiveFocus(); }));
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));

    pressKey(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(runUntil([&] { return isOpen() && rig.item(u"MergeFromSelector"_s)->hasActiveFocus(); }));
    // Down on a list that is still empty would use up the limited steps below.
    ASSERT_TRUE(runUntil([&] { return !draft.fromOptions().isEmpty(); }));
    // The limit turns a branch that is never offered into a failed assertion instead of an endless
    // loop.
    for (int step = 0; step < 4 && draft.fromName() != u"feature"_s; ++step)
        pressKey(window, Qt::Key_Down);
    ASSERT_EQ(draft.fromName(), u"feature"_s);
    QQuickItem* confirm = rig.item(u"ConfirmMergeButton"_s);
    ASSERT_TRUE(runUntil([&] { return confirm->isEnabled(); }));
    EXPECT_EQ(confirm->property("text").toString(), u"Merge feature into main"_s);

    ASSERT_TRUE(rig.click(u"ConfirmMergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    // The log is read only once the repository is idle; the closed dialog alone doesn't show that.
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Merge branch 'feature' into main"_s);

    // On the repository list the key does nothing.
    pressKey(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return rig.shell().currentPage() != nullptr; }));
    // The command can still run here, so a dialog that stays closed is down to the key, not to a
    // disabled command.
    ASSERT_TRUE(rig.shell().mergeDialog()->openCommand()->canExecute());
    pressKey(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    // There is no change to wait for, so pending events are handled once before checking that
    // nothing opened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(rig.shell().mergeDialog()->isOpen());
}

} // namespace
} // namespace Orvo::Tests
