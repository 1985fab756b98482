// The pickers in the composed window, offscreen, driven by real keys and clicks: the sidebar's branch button opens
// the branch picker with the keys in its search box, Enter's rules and Escape; the stash and tag buttons show while
// there are entries, their counts, and dropping the last stash hides its button; a history row's double click
// opens the go-to dialog and its menu the create-branch and create-tag dialogs.

#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class PickerWindowTest : public testing::Test {
protected:
    void open()
    {
        rig.remember(folder.root());
        rig.composition->show();
        ASSERT_TRUE(runUntil([&] {
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                && rig.shell().branches() != nullptr;
        }));
        window().requestActivate();
        settleWindow(window());
    }

    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }
    bool shown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found != nullptr && found->isVisible();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    // The sidebar scrolls when its rows pass the window's height: the item is scrolled into its view, as a person
    // scrolls to it, and the next frame drawn.
    void scrollTo(const QString& name) const
    {
        QQuickItem* target = item(name);
        scrollIntoView(target);
        settleWindow(window());
    }
    QString branch() const { return folder.git({ u"branch"_s, u"--show-current"_s }).text(); }

    TestRepository folder = [] {
        TestRepository made;
        made.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
        made.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        made.git({ u"branch"_s, u"done"_s });
        return made;
    }();
    ShellWindowRig rig;
};

TEST_F(PickerWindowTest, TheBranchButtonOpensThePickerWithTheKeysInItsSearchBox)
{
    open();
    EXPECT_EQ(item(u"BranchButtonText"_s)->property("text").toString(), u"main"_s);
    ASSERT_TRUE(rig.click(u"BranchButton"_s));
    ViewModels::BranchesViewModel& branches = *rig.shell().branches();
    QQuickItem* search = item(u"BranchSearchEditor"_s);
    ASSERT_TRUE(runUntil([&] { return branches.isPickerOpen() && search->hasActiveFocus(); }));
    EXPECT_EQ(search->property("placeholderText").toString(), u"Find a branch…"_s);
    ASSERT_TRUE(runUntil([&] { return shown(u"CurrentBranchButton"_s); }));

    typeKeys(&window(), u"zzz"_s);
    ASSERT_TRUE(runUntil([&] { return shown(u"NoBranchesMatch"_s); }));
    press(Qt::Key_Return);
    settleWindow(window());
    EXPECT_TRUE(branches.isPickerOpen());
    press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !branches.isPickerOpen(); }));
    EXPECT_EQ(branch(), u"main"_s);

    // Opened again the search starts empty, and Enter switches to the first local row.
    ASSERT_TRUE(rig.click(u"BranchButton"_s));
    ASSERT_TRUE(runUntil([&] { return branches.isPickerOpen() && search->hasActiveFocus(); }));
    EXPECT_EQ(search->property("text").toString(), QString());
    press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !branches.isPickerOpen() && branch() == u"done"_s; }));
    ASSERT_TRUE(runUntil([&] { return item(u"BranchButtonText"_s)->property("text").toString() == u"done"_s; }));
}

TEST_F(PickerWindowTest, StashAndTagButtonsShowWhileThereAreEntriesAndDroppingTheLastHidesIt)
{
    folder.write(u"a.txt"_s, "changed\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"only"_s });
    open();
    ViewModels::StashViewModel& stash = *rig.shell().stash();
    ASSERT_TRUE(runUntil([&] { return shown(u"StashPickerButton"_s); }));
    EXPECT_FALSE(shown(u"TagPickerButton"_s));
    EXPECT_FALSE(shown(u"TagsCaption"_s));

    folder.git({ u"tag"_s, u"v1"_s });
    folder.git({ u"tag"_s, u"v2"_s });
    ASSERT_TRUE(runUntil([&] { return shown(u"TagPickerButton"_s); }));
    ASSERT_TRUE(runUntil([&] { return item(u"TagCountLabel"_s)->property("text").toString() == u"2"_s; }));

    scrollTo(u"StashPickerButton"_s);
    ASSERT_TRUE(rig.click(u"StashPickerButton"_s));
    ASSERT_TRUE(runUntil([&] { return stash.isPickerOpen() && shown(u"StashRow"_s); }));
    EXPECT_EQ(findItem(item(u"StashRow"_s), u"EntryTitle"_s)->property("text").toString(), u"only"_s);
    // The picker's row; the details panel's stash preview has a drop button of that name too.
    ASSERT_TRUE(click(findItem(item(u"StashPicker"_s), u"DropStashButton"_s), u"DropStashButton"_s));
    ASSERT_TRUE(runUntil(
        [&] { return !stash.isPickerOpen() && rig.item(u"DropStashOverlay"_s)->property("isOpen").toBool(); }));
    ASSERT_TRUE(rig.click(u"ConfirmDropStashButton"_s));
    ASSERT_TRUE(runUntil([&] { return !shown(u"StashPickerButton"_s) && !shown(u"StashesCaption"_s); }));
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s }).text(), QString());
}

TEST_F(PickerWindowTest, AHistoryRowsDoubleClickGoesToItsCommitAndItsMenuCreatesBranchesAndTags)
{
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    open();
    press(Qt::Key_2, Qt::ControlModifier);
    ViewModels::HistoryViewModel& history = *rig.shell().history();
    QList<QQuickItem*> rows;
    ASSERT_TRUE(runUntil([&] {
        settleWindow(window());
        rows.clear();
        for (QQuickItem* row : findItems(item(u"HistoryList"_s), u"HistoryRow"_s))
            if (row->isVisible() && row->height() > 0)
                rows.append(row);
        return !history.isHistoryBusy() && rows.size() == 2;
    }));
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });

    // The first commit is where "done" is: the go-to dialog offers to switch to it.
    ASSERT_TRUE(doubleClick(rows[1], u"the first commit's row"_s));
    ASSERT_TRUE(runUntil([&] { return item(u"GoToCommitOverlay"_s)->property("isOpen").toBool(); }));
    EXPECT_EQ(item(u"GoToCommitOverlay"_s)->property("title").toString(), u"Switch to done"_s);
    ASSERT_TRUE(runUntil([&] { return item(u"SwitchToTipButton"_s)->hasActiveFocus(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !item(u"GoToCommitOverlay"_s)->property("isOpen").toBool(); }));

    QObject* menu = window().findChild<QObject*>(u"HistoryRowMenu"_s);
    for (const auto& [entry, overlay] : { std::pair { u"CreateBranchItem"_s, u"CreateBranchOverlay"_s },
             std::pair { u"CreateTagItem"_s, u"CreateTagOverlay"_s } }) {
        ASSERT_TRUE(pressAtCentre(rows[1], u"the first commit's row"_s,
            [](QWindow* target, QPoint at) { QTest::mouseClick(target, Qt::RightButton, {}, at); }));
        ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
        QQuickItem* action = item(entry);
        ASSERT_TRUE(runUntil([&] { return action != nullptr && action->isVisible() && action->isEnabled(); }));
        ASSERT_TRUE(click(action, entry));
        ASSERT_TRUE(runUntil([&] { return item(overlay)->property("isOpen").toBool(); }));
        press(Qt::Key_Escape);
        ASSERT_TRUE(runUntil([&] { return !item(overlay)->property("isOpen").toBool(); }));
    }
}

} // namespace
} // namespace Orvo::Tests
