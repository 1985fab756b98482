// Where the composed window's input goes: an overlay that covers a page takes every click, wheel turn and key over
// it, and after every page change the keyboard is on a control a person can see on the shown page.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <QQuickWindow>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// A repository whose history is longer than the page, the last commit having written a.txt.
TestRepository longHistory()
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "one\ntwo\nthree\n", u"First"_s);
    for (int commit = 0; commit < 60; ++commit)
        folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Step "_s + QString::number(commit) });
    folder.commitFile(u"a.txt"_s, "one\nTWO\nthree\n", u"Second"_s);
    return folder;
}

class WindowInput : public ::testing::Test {
protected:
    WindowInput()
        : folder(longHistory())
    {
        rig.showWith(folder.root());
    }
    QQuickWindow& window() const { return rig.window().window(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    testing::AssertionResult focusIsIn(const QString& part) const { return rig.focusIsIn(part); }
    // A wheel turn over the item's centre.
    void wheelOver(const QQuickItem& item) const
    {
        const QPointF at = centreOf(item);
        QWheelEvent wheel(at, window().mapToGlobal(at), QPoint(0, -360), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window(), &wheel);
        QCoreApplication::processEvents();
    }

    TestRepository folder;
    ShellWindowRig rig;
};

// The page under the blame view gets nothing while it shows: clicks, double clicks, the wheel and the menu key stay
// in the blame, and Escape closes it with the keyboard back on the page.
TEST_F(WindowInput, TheBlameViewTakesEveryInputOverThePageAndEscapeClosesIt)
{
    press(Qt::Key_2, Qt::ControlModifier);
    ViewModels::HistoryViewModel& history = *rig.shell().history();
    QQuickItem* commits = rig.item(u"HistoryList"_s);
    ASSERT_TRUE(runUntil([&] { return commits->property("contentHeight").toReal() > commits->height(); }));
    history.setSelectedIndex(1);
    ASSERT_EQ(history.selectedIndex(), 1);
    ViewModels::BlameViewModel& blame = *rig.shell().blame();
    ShellWindowRig::settle(blame.openAsync(u"a.txt"_s, std::nullopt));
    ASSERT_TRUE(runUntil([&] { return !blame.isBusy() && blame.rows().size() == 3; }));
    ASSERT_TRUE(rig.item(u"BlameOverlay"_s)->isVisible());
    settleWindow(window());
    const qreal scrolled = commits->property("contentY").toReal();
    QList<QQuickItem*> lines = findItems(rig.item(u"BlameOverlay"_s), u"BlameLine"_s);
    ASSERT_EQ(lines.size(), 3);
    QQuickItem* lastLine = lines.at(2);

    ASSERT_TRUE(click(lastLine, u"BlameLine"_s));
    EXPECT_EQ(blame.selectedIndex(), 2);
    ASSERT_TRUE(doubleClick(lastLine, u"BlameLine"_s));
    ASSERT_TRUE(click(rig.item(u"BlameLines"_s), u"BlameLines"_s));
    ASSERT_TRUE(doubleClick(rig.item(u"BlameLines"_s), u"BlameLines"_s));
    wheelOver(*rig.item(u"BlameLines"_s));
    press(Qt::Key_Menu);
    settleWindow(window());

    EXPECT_EQ(history.selectedIndex(), 1);
    EXPECT_EQ(commits->property("contentY").toReal(), scrolled);
    const QObject* rowMenu = rig.item(u"HistoryView"_s)->findChild<QObject*>(u"HistoryRowMenu"_s);
    ASSERT_NE(rowMenu, nullptr);
    EXPECT_FALSE(rowMenu->property("opened").toBool());
    EXPECT_FALSE(rig.item(u"GoToCommitOverlay"_s)->isVisible());
    EXPECT_TRUE(blame.isOpen());
    EXPECT_TRUE(focusIsIn(u"BlameOverlay"_s));

    press(Qt::Key_Escape);
    EXPECT_FALSE(blame.isOpen());
    EXPECT_FALSE(rig.item(u"BlameOverlay"_s)->isVisible());
    EXPECT_TRUE(focusIsIn(u"HistoryView"_s));
    EXPECT_EQ(history.selectedIndex(), 1);
}

// At the start and after every change of page the keyboard is on a control of the page that shows.
TEST_F(WindowInput, TheKeyboardIsOnTheShownPageAtTheStartAndAfterEveryPageChange)
{
    ASSERT_TRUE(rig.shell().showsFileStatus());
    EXPECT_TRUE(focusIsIn(u"Workspace"_s));
    press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(rig.shell().showsHistory());
    EXPECT_TRUE(focusIsIn(u"HistoryView"_s));
    press(Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(rig.shell().showsFileStatus());
    EXPECT_TRUE(focusIsIn(u"Workspace"_s));
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(focusIsIn(u"HistoryView"_s));
    press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(focusIsIn(u"Workspace"_s));

    // Blame opened from file status: closing it gives the keyboard back to the page.
    ViewModels::BlameViewModel& blame = *rig.shell().blame();
    ShellWindowRig::settle(blame.openAsync(u"a.txt"_s, std::nullopt));
    EXPECT_TRUE(focusIsIn(u"BlameOverlay"_s));
    press(Qt::Key_Escape);
    ASSERT_FALSE(blame.isOpen());
    EXPECT_TRUE(focusIsIn(u"Workspace"_s));
}

} // namespace
} // namespace Orvo::Tests
