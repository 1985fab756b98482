// The branch picker alone in a window over the real branch view model, driven by real keys and clicks: what a search
// shows, Enter's rules, the row menus, a click on the current branch, and a list cut at 5,000 branches that types
// without making rows.

#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Shell/PickerRig.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Asks git itself and not the view model, so a switch counts only when the repository has made it.
// The answer is empty when HEAD is detached.
QString currentBranch(const TestRepository& folder)
{
    return folder.git({ u"branch"_s, u"--show-current"_s }).text();
}

// Starts each test with the picker open over a repository whose branches are already listed. The
// helpers find rows by object name and visible text, as a user would tell them apart.
class BranchPickerTest : public testing::Test {
protected:
    BranchPickerTest()
        : picker(folders.folder)
        , branches(*picker.features().branches)
        , rig(u"BranchPicker"_s, { { u"branches"_s, QVariant::fromValue(&branches) } }, QSize(360, 620))
    {
        PickerRig::run(branches.openBranchPickerCommand());
        branches.setIsPickerOpen(true);
        rig.settle();
    }

    // The rows and captions the list shows, top to bottom.
    QStringList shownRows()
    {
        // Lets pending layout finish first, because the rows are put in order by where they stand.
        rig.settle();
        QList<QQuickItem*> shown;
        // Items are gathered by kind, so at this point all captions precede all rows. Hidden ones
        // are left out, since items can exist without being shown.
        for (const QString& name : { u"BranchSection"_s, u"CurrentBranchButton"_s, u"BranchRow"_s })
            for (QQuickItem* item : rig.items(name))
                if (item->isVisible() && item->parentItem() != nullptr && item->parentItem()->isVisible())
                    shown.append(item);
        // Restores the order on screen. The items have different parents, so their own y values
        // cannot be compared and scene positions are used instead.
        std::sort(shown.begin(), shown.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        QStringList texts;
        for (QQuickItem* item : shown) {
            // A row holds its name in a child item, while a caption such as "LOCAL" has no such
            // child and carries the text itself.
            QQuickItem* name = findItem(item, u"BranchRowName"_s);
            texts.append((name != nullptr ? name : item)->property("text").toString());
        }
        return texts;
    }
    // Clicks the search box and types the text over whatever it held.
    void search(const QString& text)
    {
        // The click gives the box the keyboard. Selecting all and deleting comes before typing, so
        // an empty text also works: it leaves the box cleared.
        ASSERT_TRUE(rig.click(u"BranchSearchEditor"_s));
        rig.press(Qt::Key_A, Qt::ControlModifier);
        rig.press(Qt::Key_Delete);
        typeKeys(&rig.window(), text);
        QCoreApplication::processEvents();
    }
    // The shown row of a branch.
    QQuickItem* rowOf(const QString& name)
    {
        // The current branch has a different kind of row, so both kinds are looked through. A
        // branch that is filtered out or not listed gives null, which callers check before they
        // use the row.
        rig.settle();
        for (const QString& kind : { u"CurrentBranchButton"_s, u"BranchRow"_s })
            for (QQuickItem* item : rig.items(kind))
                if (item->isVisible() && findItem(item, u"BranchRowName"_s)->property("text").toString() == name)
                    return item;
        return nullptr;
    }

    // The order of these members matters: the picker is built from the folders, the view model
    // reference is taken from the picker, and the view is given that view model. Destruction runs
    // the other way, so the view goes first.
    BranchFolders folders;
    PickerRig picker;
    ViewModels::BranchesViewModel& branches;
    ViewRig rig;
};

// One search: the text typed and the rows and captions expected from top to bottom. An empty list
// also means that the "no match" sentence must show.
struct SearchCase {
    const char* name;
    QString typed;
    QStringList shown;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const SearchCase& item, std::ostream* out)
{
    *out << item.name;
}

class BranchSearchTest : public BranchPickerTest, public testing::WithParamInterface<SearchCase> { };

TEST_P(BranchSearchTest, ShowsTheMatchingRowsUnderTheirCaptions)
{
    const SearchCase& item = GetParam();
    search(item.typed);
    EXPECT_EQ(shownRows(), item.shown);
    // Checked in both directions: the sentence shows when nothing matches and is hidden otherwise.
    // Its text is read even while hidden.
    EXPECT_EQ(rig.item(u"NoBranchesMatch"_s)->isVisible(), item.shown.isEmpty());
    EXPECT_EQ(rig.text(u"NoBranchesMatch"_s), u"No branches match."_s);
    EXPECT_FALSE(rig.item(u"BranchTruncationNotice"_s)->isVisible());
}

// Blanks around a search do not count, so three spaces list the same rows as no text, and " FEAT "
// finds feature/x in spite of its case. A caption goes when nothing under it matches: "mai" keeps
// main, the current row, but no "LOCAL". The names end up in the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Searches, BranchSearchTest,
    testing::Values(SearchCase { "Nothing", QString(),
                        { u"main"_s, u"LOCAL"_s, u"done"_s, u"feature/x"_s, u"wip"_s, u"REMOTE · origin"_s,
                            u"origin/feature/x"_s, u"origin/main"_s } },
        SearchCase { "OnlyBlanks", u"   "_s,
            { u"main"_s, u"LOCAL"_s, u"done"_s, u"feature/x"_s, u"wip"_s, u"REMOTE · origin"_s, u"origin/feature/x"_s,
                u"origin/main"_s } },
        SearchCase { "AnyCaseBetweenBlanks", u" FEAT "_s,
            { u"LOCAL"_s, u"feature/x"_s, u"REMOTE · origin"_s, u"origin/feature/x"_s } },
        SearchCase { "OnlyTheCurrentBranch", u"mai"_s, { u"main"_s, u"REMOTE · origin"_s, u"origin/main"_s } },
        SearchCase { "NoMatch", u"zzz"_s, {} }),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(BranchPickerTest, EnterDoesNothingWithoutAMatchAndSwitchesToTheFirstLocalRowOtherwise)
{
    search(u"zzz"_s);
    rig.press(Qt::Key_Return);
    EXPECT_TRUE(branches.isPickerOpen());
    EXPECT_EQ(currentBranch(folders.folder), u"main"_s);

    // With the search cleared, main is on top as the current branch and "done" is the first row
    // under "LOCAL", so Enter must choose "done" and not the topmost row.
    search(QString());
    rig.press(Qt::Key_Return);
    // The switch runs in git after the key press has returned, so the result is waited for.
    PickerRig::waitFor([&] { return currentBranch(folders.folder) == u"done"_s; }, "the switch to done");
    EXPECT_FALSE(branches.isPickerOpen());
}

TEST_F(BranchPickerTest, TheCurrentRowClosesThePickerAndEachRowMenuOffersItsOwnActions)
{
    QQuickItem* current = rowOf(u"main"_s);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->objectName(), u"CurrentBranchButton"_s);
    EXPECT_TRUE(findItem(current, u"CurrentBranchCheck"_s)->isVisible());

    // Opens a branch's menu by its button and returns the texts of the visible actions, with a
    // mark on disabled ones. The button is a sibling of the row, hence the search from the parent.
    // A lambda that returns a value cannot use ASSERT, so these checks are expectations.
    const auto menuOf = [&](const QString& branch) {
        QQuickItem* row = rowOf(branch);
        EXPECT_NE(row, nullptr) << branch.toStdString();
        EXPECT_TRUE(click(findItem(row->parentItem(), u"BranchActionsButton"_s), u"BranchActionsButton"_s));
        QObject* menu = rig.view().findChild<QObject*>(u"BranchActionsMenu"_s);
        EXPECT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
        rig.settle();
        QStringList shown;
        // The texts come out in the order of this list, not by position on screen, and actions
        // that do not apply to the branch are hidden and so left out.
        for (const QString& name :
            { u"RenameBranchItem"_s, u"MergeBranchItem"_s, u"BranchRequestItem"_s, u"DeleteBranchItem"_s }) {
            auto* item = rig.view().findChild<QQuickItem*>(name);
            if (item != nullptr && item->isVisible())
                shown.append(item->property("text").toString() + (item->isEnabled() ? u""_s : u" (disabled)"_s));
        }
        return shown;
    };
    // Waits until the menu is no longer visible, not merely closing, so that the next menuOf()
    // cannot mistake the old menu for its own.
    const auto closeMenu = [&] {
        QObject* menu = rig.view().findChild<QObject*>(u"BranchActionsMenu"_s);
        rig.press(Qt::Key_Escape);
        EXPECT_TRUE(runUntil([&] { return !menu->property("visible").toBool(); }));
    };
    // The current branch can be neither merged into itself nor deleted, so those two actions are
    // missing. A remote branch offers just those two, and wip, a local branch that is not checked
    // out, offers all four.
    EXPECT_EQ(menuOf(u"main"_s), QStringList({ u"Rename"_s, u"Create pull request (disabled)"_s }));
    closeMenu();
    EXPECT_EQ(menuOf(u"origin/main"_s),
        QStringList({ u"Merge origin/main into the current branch"_s, u"Delete remote branch"_s }));
    {
        // The item's header stays inside the item: one longer than the menu's width ends in an ellipsis.
        auto* merge = rig.view().findChild<QQuickItem*>(u"MergeBranchItem"_s);
        QQuickItem* header = findItem(merge, u"RowMenuItemText"_s);
        ASSERT_NE(header, nullptr);
        // The width left for the header from its own start to the end of the item's content. The
        // half pixel allowed below absorbs rounding.
        const qreal room = merge->property("availableWidth").toReal() - header->x();
        EXPECT_LE(header->width(), room + 0.5);
        // Whether the text fits depends on the font, so the check links the two facts: it is cut
        // exactly when its natural width exceeds the room.
        EXPECT_EQ(header->property("truncated").toBool(), header->property("implicitWidth").toReal() > room + 0.5);
        EXPECT_EQ(header->property("elide").toInt(), Qt::ElideRight);
    }
    closeMenu();
    EXPECT_EQ(menuOf(u"wip"_s),
        QStringList({ u"Rename"_s, u"Merge wip into the current branch"_s, u"Create pull request (disabled)"_s,
            u"Delete branch"_s }));
    auto* deleteItem = rig.view().findChild<QQuickItem*>(u"DeleteBranchItem"_s);
    ASSERT_TRUE(runUntil([&] { return deleteItem->window() != nullptr && deleteItem->isVisible(); }));
    ASSERT_TRUE(click(deleteItem, u"DeleteBranchItem"_s));
    PickerRig::waitFor([&] { return branches.deleteConfirmation()->isOpen(); }, "the delete question");
    // Asking to delete puts the picker away. Cancelling the question leaves wip in place, and the
    // picker then has to be opened again for the last step.
    EXPECT_FALSE(branches.isPickerOpen());
    branches.deleteConfirmation()->cancelCommand()->execute();

    branches.setIsPickerOpen(true);
    ASSERT_TRUE(click(rowOf(u"main"_s), u"CurrentBranchButton"_s));
    PickerRig::waitFor([&] { return !branches.isPickerOpen(); }, "the picker to close");
    // Clicking the current branch closes the picker without switching to anything.
    EXPECT_EQ(currentBranch(folders.folder), u"main"_s);
}

// The rows' tips are made the first time the pointer rests on them, not with every row the list makes as it fills or
// filters: before that no row holds one; then the row's tip shows its tool tip, and the actions button's its name.
TEST_F(BranchPickerTest, ARowMakesItsTipsWhenThePointerFirstRestsOnIt)
{
    QQuickItem* row = rowOf(u"wip"_s);
    ASSERT_NE(row, nullptr);
    // Tool tips are children in the QObject sense, not the visual one, so they are found by
    // searching all descendants for the class name.
    const auto tips = [](QQuickItem* item) {
        QList<QObject*> found;
        for (QObject* child : item->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip"))
                found.append(child);
        return found;
    };
    // Searches from the row's parent, so the actions button beside the row is covered as well.
    for (QQuickItem* any : rig.items(u"BranchRow"_s))
        EXPECT_TRUE(tips(any->parentItem()).isEmpty());

    QTest::mouseMove(&rig.window(), centreOf(*row));
    // The tip must exist as soon as the pointer has moved, while opening may take longer and is
    // waited for below. The size is asserted because constFirst() needs an entry.
    ASSERT_EQ(tips(row).size(), 1);
    QObject* rowTip = tips(row).constFirst();
    ASSERT_TRUE(runUntil([&] { return rowTip->property("opened").toBool(); }));
    EXPECT_FALSE(row->property("toolTip").toString().isEmpty());
    EXPECT_EQ(rowTip->property("text").toString(), row->property("toolTip").toString());

    QQuickItem* actions = findItem(row->parentItem(), u"BranchActionsButton"_s);
    ASSERT_NE(actions, nullptr);
    QTest::mouseMove(&rig.window(), centreOf(*actions));
    ASSERT_EQ(tips(actions).size(), 1);
    EXPECT_TRUE(runUntil([&] { return tips(actions).constFirst()->property("opened").toBool(); }));
    EXPECT_EQ(tips(actions).constFirst()->property("text").toString(), u"Branch actions"_s);
}

// The shown row nearest the top of the picker's list. A delegate that holds no row (index -1) is one the list keeps
// out of sight for reuse.
QQuickItem* rowAtTop(const ViewRig& rig)
{
    // Stays null when no row qualifies.
    QQuickItem* top = nullptr;
    for (QQuickItem* row : rig.items(u"BranchRow"_s))
        if (row->isVisible() && row->parentItem() != nullptr && row->parentItem()->isVisible()
            && row->parentItem()->property("index").toInt() >= 0
            && (top == nullptr || row->mapToScene(QPointF()).y() < top->mapToScene(QPointF()).y()))
            top = row;
    return top;
}

TEST(BranchPickerListTest, AListCutAtFiveThousandSaysSoAndTypingMakesNoRows)
{
    // Asks for 5,001 branches, one more than the 5,000 that the notice names.
    const TestRepository folder = pickerRepositoryWithBranches(5001);
    PickerRig picker(folder);
    ViewModels::BranchesViewModel& branches = *picker.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    ViewRig rig(u"BranchPicker"_s, { { u"branches"_s, QVariant::fromValue(&branches) } }, QSize(360, 620));

    EXPECT_TRUE(rig.item(u"BranchTruncationNotice"_s)->isVisible());
    EXPECT_EQ(rig.text(u"BranchTruncationNotice"_s), u"Showing the first 5,000 branches."_s);
    // Enough rows to show that the list has been filled, though far fewer than the branches it
    // holds.
    EXPECT_GT(rig.items(u"BranchRow"_s).size(), 5);
    // The first key takes the current row away, so the list may make a row to fill its height; later keys reuse.
    ASSERT_TRUE(rig.click(u"BranchSearchEditor"_s));
    typeKeys(&rig.window(), u"b"_s);
    rig.settle();
    // Counted after the first key, as the limit for the later ones. Staying under 100 shows that
    // rows are made for what is in sight, not for all 5,000 branches.
    const qsizetype made = rig.items(u"BranchRow"_s).size();
    EXPECT_LT(made, 100);
    // The box is not cleared between keys, so the search grows from "b" to "b0", "b01" and "b012",
    // with the list filtered anew at each step.
    for (const QString& typed : { u"0"_s, u"1"_s, u"2"_s }) {
        typeKeys(&rig.window(), typed);
        rig.settle();
    }
    EXPECT_EQ(branches.branchSearch(), u"b012"_s);
    EXPECT_LE(rig.items(u"BranchRow"_s).size(), made);

    // Scrolled down the list, a key that narrows it shows it from its top again.
    QQuickItem* list = rig.item(u"BranchRows"_s);
    ASSERT_NE(list, nullptr);
    const QPointF at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    // Five wheel events over the middle of the list. An angle of -120 is one notch of a common
    // wheel, turned downwards.
    for (int notch = 0; notch < 5; ++notch) {
        QWheelEvent wheel(at, rig.window().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&rig.window(), &wheel);
    }
    ASSERT_TRUE(runUntil([&] { return !list->property("moving").toBool(); }));
    rig.settle();
    // A list view's content need not begin at zero, so the top is read from originY.
    const qreal top = list->property("originY").toReal();
    // Makes sure that the list really has scrolled; otherwise finding it at the top afterwards
    // would prove nothing.
    ASSERT_GT(list->property("contentY").toReal(), top);
    typeKeys(&rig.window(), u"3"_s);
    rig.settle();
    // Both values are read again, because narrowing the list may move its origin.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal());
    EXPECT_EQ(branches.branchSearch(), u"b0123"_s);
    EXPECT_EQ(findItem(rowAtTop(rig), u"BranchRowName"_s)->property("text").toString(), u"b01230"_s);
}

} // namespace
} // namespace Orvo::Tests
