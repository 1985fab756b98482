// The history's commit actions in the whole window, by real keys and clicks: the row menu's "Edit commits from here"
// opens the edit-commits dialog with its list in hand and Escape closes it, as the details' actions menu does; its
// "Revert" asks in the revert dialog, and a revert that stops on a conflict closes the dialog and shows the pick page.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(CommitActionsWindowTest, TheRowMenuOpensTheEditDialogAndARevertThatConflictsShowsThePickPage)
{
    TestRepository folder;
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
    folder.commitFile(u"a.txt"_s, "base\n", u"Base"_s);
    folder.commitFile(u"a.txt"_s, "changed\n", u"Change"_s);
    folder.commitFile(u"a.txt"_s, "again\n", u"Again"_s);
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.shell().repository()->hasRepository() && rig.shell().history(); }));
    QQuickWindow& window = rig.window().window();
    window.requestActivate();
    const auto isOpen = [&](const QString& overlay) { return rig.item(overlay)->property("isOpen").toBool(); };
    const auto openMenuOnSelection = [&] {
        pressKey(window, Qt::Key_Menu);
        QObject* menu = window.findChild<QObject*>(u"HistoryRowMenu"_s);
        return runUntil([&] { return menu != nullptr && menu->property("opened").toBool(); });
    };

    pressKey(window, Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return rig.shell().history()->commits()->count() == 3; }));
    settleWindow(window);
    pressKey(window, Qt::Key_Down);
    ASSERT_EQ(rig.shell().history()->selectedIndex(), 0);
    ASSERT_TRUE(openMenuOnSelection());
    ASSERT_TRUE(click(rig.item(u"EditCommitsItem"_s), u"EditCommitsItem"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"RewriteOverlay"_s); }));
    ASSERT_TRUE(runUntil([&] { return rig.item(u"RewriteRows"_s)->hasActiveFocus(); }));
    EXPECT_EQ(rig.item(u"RewriteOverlay"_s)->property("title").toString(), u"Edit commits on main"_s);
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"RewriteOverlay"_s); }));

    // The details' own actions menu offers the same actions over the selected commit, in its order.
    ASSERT_TRUE(rig.click(u"CommitActionsButton"_s));
    QObject* actions = window.findChild<QObject*>(u"CommitActionsMenu"_s);
    ASSERT_TRUE(runUntil([&] { return actions != nullptr && actions->property("opened").toBool(); }));
    QStringList texts;
    for (const QString& name : { u"CommitCreateBranchItem"_s, u"CommitCreateTagItem"_s, u"CommitRevertItem"_s,
             u"CommitCherryPickItem"_s, u"CommitResetItem"_s, u"CommitEditCommitsItem"_s, u"CommitCopyShaItem"_s })
        texts.append(rig.item(name)->property("text").toString());
    EXPECT_EQ(texts,
        (QStringList { u"Create branch"_s, u"Create tag"_s, u"Revert"_s, u"Cherry-pick"_s,
            u"Reset current branch to here"_s, u"Edit commits from here"_s, u"Copy SHA"_s }));
    ASSERT_TRUE(click(rig.item(u"CommitEditCommitsItem"_s), u"CommitEditCommitsItem"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"RewriteOverlay"_s); }));
    ASSERT_TRUE(runUntil([&] { return rig.item(u"RewriteRows"_s)->hasActiveFocus(); }));
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"RewriteOverlay"_s); }));

    // "Change", one row down, is undone on top of "Again": a conflict.
    rig.item(u"HistoryList"_s)->forceActiveFocus();
    pressKey(window, Qt::Key_Down);
    ASSERT_EQ(rig.shell().history()->selectedIndex(), 1);
    ASSERT_TRUE(openMenuOnSelection());
    ASSERT_TRUE(click(rig.item(u"RevertItem"_s), u"RevertItem"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"RevertOverlay"_s); }));
    // A read the watcher started meanwhile holds every write back until it ends.
    ASSERT_TRUE(runUntil([&] { return rig.item(u"ConfirmRevertButton"_s)->isEnabled(); }));
    ASSERT_TRUE(rig.click(u"ConfirmRevertButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"RevertOverlay"_s); }));
    ASSERT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Pick; }));
    EXPECT_EQ(rig.shell().repository()->snapshot()->operation, Domain::RepositoryOperation::Revert);
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Again"_s);
}

} // namespace
} // namespace Orvo::Tests
