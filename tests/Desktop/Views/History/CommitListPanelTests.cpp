// The commit list panel alone over the head-less shell's real history, go-to and commit-action view models, driven
// by real keys and clicks: a click selects a row and gives the list the keys; the arrows, Home, End, Page Up and
// Page Down move the selection within the list and keep it in view; a double click asks to go to the commit; the
// row menu, opened on the selected row by the keyboard, asks its commit actions about that commit.

#include "Desktop/Themes/HistoryStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Branches/BranchDrafts.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/History/HistoryPageRig.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;

// main: "First", then "Commit 1" ... "Commit 39": forty commits, newest first in the list.
constexpr int commitCount = 40;

TestRepository fortyCommits()
{
    TestRepository folder = mainRepository();
    addEmptyCommits(folder, u"main"_s, commitCount - 1);
    return folder;
}

class CommitListPanelTest : public testing::Test {
protected:
    CommitListPanelTest()
    {
        page.show(WorkspaceSection::History);
        if (page.history().commits()->commits().size() != commitCount)
            throw std::runtime_error("the history did not list every commit");
        const ViewModels::WorkspaceFeatures& current = page.shell.current;
        rig = std::make_unique<ViewRig>(u"CommitListPanel"_s,
            QVariantMap { { u"history"_s, QVariant::fromValue(current.history) },
                { u"goTo"_s, QVariant::fromValue(current.goTo) },
                { u"revert"_s, QVariant::fromValue(current.dialogs.revert) },
                { u"cherryPick"_s, QVariant::fromValue(current.dialogs.cherryPick) },
                { u"reset"_s, QVariant::fromValue(current.dialogs.reset) },
                { u"rewrite"_s, QVariant::fromValue(current.dialogs.rewrite) },
                { u"goToCommand"_s,
                    QVariant::fromValue(
                        static_cast<ViewModels::Command*>(current.goTo->goToSelectedCommitCommand())) } },
            QSize(900, 600));
    }

    ViewModels::HistoryViewModel& history() const { return page.history(); }
    int selected() const { return history().selectedIndex(); }
    QQuickItem* list() const { return rig->item(u"HistoryList"_s); }
    // The row the list shows for the position, or null.
    QQuickItem* row(int position) const
    {
        for (QQuickItem* shown : rig->items(u"HistoryRow"_s))
            if (shown->isVisible() && shown->property("index").toInt() == position)
                return shown;
        return nullptr;
    }
    // Whether the row of the position lies wholly inside the list's viewport.
    bool inView(int position) const
    {
        rig->settle();
        const QQuickItem* shown = row(position);
        if (shown == nullptr)
            return false;
        const QPointF top = shown->mapToItem(list(), QPointF(0, 0));
        return top.y() >= -0.5 && top.y() + shown->height() <= list()->height() + 0.5;
    }
    // The rows Page Down moves by: as many of the least row height as the list's height holds, at least one.
    int pageRows() const
    {
        const double least = Desktop::Theme::current().history()->commitRowMinHeight;
        return std::max(1, static_cast<int>(std::floor(list()->height() / least)));
    }

    TestRepository folder = fortyCommits();
    HistoryPageRig page { folder };
    std::unique_ptr<ViewRig> rig;
};

TEST_F(CommitListPanelTest, AClickSelectsARowAndTheKeysMoveTheSelectionWithinTheListKeepingItInView)
{
    ASSERT_TRUE(rig->click(u"HistoryRow"_s));
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(list()->hasActiveFocus());
    EXPECT_EQ(history().selectedCommit()->subject, u"Commit 39"_s);

    // Above the first row there is nothing to go to.
    rig->press(Qt::Key_Up);
    EXPECT_EQ(selected(), 0);
    rig->press(Qt::Key_Down);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(history().selectedCommit()->subject, u"Commit 38"_s);

    const int rows = pageRows();
    ASSERT_GT(rows, 1);
    ASSERT_LT(1 + rows, commitCount - 1);
    rig->press(Qt::Key_PageDown);
    EXPECT_EQ(selected(), 1 + rows);
    EXPECT_TRUE(inView(1 + rows));

    rig->press(Qt::Key_End);
    EXPECT_EQ(selected(), commitCount - 1);
    EXPECT_EQ(history().selectedCommit()->subject, u"First"_s);
    EXPECT_TRUE(inView(commitCount - 1));
    // Below the last row there is nothing either, and a page down stops at it.
    rig->press(Qt::Key_Down);
    EXPECT_EQ(selected(), commitCount - 1);
    rig->press(Qt::Key_PageDown);
    EXPECT_EQ(selected(), commitCount - 1);

    rig->press(Qt::Key_PageUp);
    EXPECT_EQ(selected(), commitCount - 1 - rows);
    EXPECT_TRUE(inView(commitCount - 1 - rows));
    rig->press(Qt::Key_Home);
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(inView(0));
    rig->press(Qt::Key_PageUp);
    EXPECT_EQ(selected(), 0);
}

TEST_F(CommitListPanelTest, ADoubleClickAsksToGoToTheCommitUnderIt)
{
    ViewModels::GoToCommitViewModel& goTo = *page.shell.current.goTo;
    ASSERT_FALSE(goTo.target()->isOpen());
    QQuickItem* third = row(2);
    ASSERT_TRUE(doubleClick(third, u"the third row"_s));

    EXPECT_EQ(selected(), 2);
    ASSERT_TRUE(runUntil([&] { return goTo.target()->isOpen(); }));
    ASSERT_TRUE(goTo.dialog().commit.has_value());
    EXPECT_EQ(goTo.dialog().commit->id, history().selectedCommit()->id);
    EXPECT_EQ(history().selectedCommit()->subject, u"Commit 37"_s);
}

struct MenuCase {
    std::string name;
    QString item;
    // The question the item asks about the chosen commit.
    ViewModels::Confirmation<Domain::HistoryCommit>* (*question)(const ViewModels::WorkspaceFeatures&);
};

void PrintTo(const MenuCase& menuCase, std::ostream* out)
{
    *out << menuCase.name;
}

class CommitListPanelMenu : public CommitListPanelTest, public testing::WithParamInterface<MenuCase> { };

TEST_P(CommitListPanelMenu, TheMenuKeyOpensTheRowMenuOnTheSelectedRowWhoseItemAsksAboutThatCommit)
{
    ASSERT_TRUE(click(row(0), u"the first row"_s));
    rig->press(Qt::Key_Down);
    rig->press(Qt::Key_Down);
    ASSERT_EQ(selected(), 2);
    const Domain::HistoryCommit chosen = *history().selectedCommit();
    QObject* menu = rig->view().findChild<QObject*>(u"HistoryRowMenu"_s);
    ASSERT_NE(menu, nullptr);

    rig->press(Qt::Key_Menu);
    ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(menu->property("caption").toString(), chosen.id.left(10) + u" · "_s + chosen.subject);
    QQuickItem* item = nullptr;
    ASSERT_TRUE(runUntil([&] {
        item = findItem(rig->window().contentItem(), GetParam().item);
        return item != nullptr && item->isVisible();
    }));
    ASSERT_TRUE(click(item, GetParam().item));

    ViewModels::Confirmation<Domain::HistoryCommit>& question = *GetParam().question(page.shell.current);
    ASSERT_TRUE(runUntil([&] { return question.isOpen(); }));
    EXPECT_EQ(question.subject()->id, chosen.id);
    ASSERT_TRUE(runUntil([&] { return !menu->property("visible").toBool(); }));
    EXPECT_TRUE(list()->hasActiveFocus());
}

INSTANTIATE_TEST_SUITE_P(Items, CommitListPanelMenu,
    testing::Values(
        MenuCase { "Revert", u"RevertItem"_s,
            [](const ViewModels::WorkspaceFeatures& current) { return current.dialogs.revert->question(); } },
        MenuCase { "CherryPick", u"CherryPickItem"_s,
            [](const ViewModels::WorkspaceFeatures& current) { return current.dialogs.cherryPick->question(); } }),
    [](const testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvo::Tests
