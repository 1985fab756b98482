// The History and Search pages in the whole window over real repositories, driven by real keys and clicks: the
// commit list's columns, rows, badges and the head commit's ring, paging by scrolling to the end, the search box and
// its pause, the scope toggle, the file-history chip, the row menu (a subject that looks like markup included) and
// cancelling a read.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/HistoryRepositories.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QImage>
#include <QQuickItem>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;

// Types the text into the window's focused item, a key at a time.
void type(QQuickWindow& window, const QString& text)
{
    // toLatin1() turns a character outside Latin-1 into a null one, so the text passed in has to
    // be plain Latin-1.
    for (const QChar character : text)
        QTest::keyClick(&window, character.toLatin1());
    // Runs what the keys have posted, so a caller can look at the model right after this returns.
    QCoreApplication::processEvents();
}

// How far the pixels where a graph cell draws its head ring (6 pixels right of the dot, at half the row's height)
// stand from the cell's ground at its far right.
int ringStrength(const QImage& image, const QQuickItem& cell)
{
    // Scene points serve directly as pixel positions in the image, which holds where the window
    // draws one pixel per scene unit.
    const QPoint ground = cell.mapToScene(QPointF(cell.width() - 1, cell.height() / 2)).toPoint();
    const QColor rest = image.pixelColor(ground);
    int strongest = 0;
    // Samples three places, 17, 18 and 19 pixels from the cell's left edge, and keeps the
    // strongest, so a ring that is smoothed or lands a pixel off is still found.
    for (double dx = 5; dx <= 7; dx += 1) {
        const QColor shown = image.pixelColor(cell.mapToScene(QPointF(12 + dx, cell.height() / 2)).toPoint());
        // The strength is the sum of the three channels' differences, from 0 to 765: a ground of
        // (30, 30, 30) against (60, 50, 40) gives 30 + 20 + 10 = 60.
        strongest = std::max(strongest,
            std::abs(shown.red() - rest.red()) + std::abs(shown.green() - rest.green())
                + std::abs(shown.blue() - rest.blue()));
    }
    return strongest;
}

// The whole application window opened on one test repository. Each test declares the repository
// first, so the window is destroyed before the folder it reads.
class HistoryWindow {
public:
    explicit HistoryWindow(const TestRepository& folder)
    {
        // The folder has to be remembered before the window is shown, because nothing later in the
        // constructor names the repository to open.
        rig.remember(folder.root());
        rig.composition->show();
        // Waits for the history model as well as the repository, since history() dereferences it
        // unchecked. A constructor cannot use ASSERT_ macros, so a failure is thrown and
        // GoogleTest reports it as the test's failure.
        if (!runUntil([this] { return rig.shell().repository()->hasRepository() && rig.shell().history(); }))
            throw std::runtime_error("the repository did not open");
    }

    ViewModels::HistoryViewModel& history() const { return *rig.shell().history(); }
    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }
    // The item has to exist, as the pointer is used unchecked. An item without a text property
    // gives an empty string.
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    // Waits until no history read runs, and lets the window draw it.
    void settle() const
    {
        // This returns at once when the model is not busy, so a test that types and then settles
        // depends on the model already counting as busy during the pause before the read.
        if (!runUntil([this] { return !history().isHistoryBusy(); }))
            throw std::runtime_error("the history read did not end");
        settleWindow(window());
    }
    // The shown rows of the list.
    QList<QQuickItem*> rows() const
    {
        // Hidden items and those without height are left out, so indexes into the result match
        // what the user sees. For the number of commits loaded in a long list, ask the model
        // instead.
        QList<QQuickItem*> shown;
        for (QQuickItem* row : findItems(item(u"HistoryList"_s), u"HistoryRow"_s))
            if (row->isVisible() && row->height() > 0)
                shown.append(row);
        return shown;
    }
    // The texts of one row's cells.
    static QString cell(QQuickItem* row, const QString& name)
    {
        return findItem(row, name)->property("text").toString();
    }

    // Public because the tests also reach the shell, the navigator and the window's parts through
    // it.
    ShellWindowRig rig;
};

TEST(HistoryWindowTest, CtrlTwoShowsTheListWithItsColumnsIdsAndBadgesAndArrowsSelect)
{
    const TestRepository folder = mainRepository();
    // The order of these commands decides the badges: the tag goes on First while it is still the
    // head, and the branch is made once Second is. The top row so carries main and topic, the
    // lower one v1.
    folder.git({ u"tag"_s, u"v1"_s });
    const QString second = folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    folder.git({ u"branch"_s, u"topic"_s });
    HistoryWindow page(folder);

    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();
    ASSERT_EQ(page.rig.shell().navigator()->section(), WorkspaceSection::History);
    EXPECT_TRUE(page.item(u"HistoryView"_s)->isVisible());
    EXPECT_EQ(page.text(u"HistoryTitle"_s), u"History"_s);
    const QStringList texts = shownTexts(page.item(u"Commits"_s));
    for (const QString& column : { u"Graph"_s, u"Author"_s, u"Commit"_s, u"Message"_s, u"Date"_s })
        EXPECT_TRUE(texts.contains(column)) << column.toStdString();
    EXPECT_TRUE(page.item(u"GraphCaption"_s)->isVisible());
    EXPECT_FALSE(page.item(u"HistorySearchEditor"_s)->isVisible());

    const QList<QQuickItem*> rows = page.rows();
    ASSERT_EQ(rows.size(), 2);
    // The list shows the first ten characters of the id, while the model and the clipboard keep
    // the full one.
    EXPECT_EQ(HistoryWindow::cell(rows[0], u"CommitShortId"_s), second.left(10));
    EXPECT_EQ(HistoryWindow::cell(rows[0], u"CommitSubject"_s), u"Second"_s);
    EXPECT_EQ(HistoryWindow::cell(rows[1], u"CommitSubject"_s), u"First"_s);
    // Gathered into a list and checked with contains(), so the order in which the badges stand
    // does not matter.
    QStringList badges;
    for (QQuickItem* badge : findItems(rows[0], u"RefBadgeName"_s))
        badges.append(badge->property("text").toString());
    EXPECT_TRUE(badges.contains(u"main"_s));
    EXPECT_TRUE(badges.contains(u"topic"_s));
    EXPECT_EQ(findItem(rows[1], u"RefBadgeName"_s)->property("text").toString(), u"v1"_s);
    EXPECT_EQ(page.text(u"HistoryCount"_s), u"2 commits"_s);
    EXPECT_EQ(page.text(u"HistoryMessage"_s), u"All branches · newest commits first"_s);

    // The head commit's dot has its ring, the other's none.
    const QImage image = page.window().grabWindow();
    for (int at = 0; at < rows.size(); ++at) {
        const QQuickItem* cell = findItem(rows[at], u"CommitGraphCell"_s);
        ASSERT_NE(cell, nullptr);
        // Both cells are given the same head id; a cell has to compare it with its own commit to
        // know whether to draw the ring.
        EXPECT_EQ(cell->property("head").toString(), second);
        // One comparison checks both directions: row 0 has to exceed 60, and row 1 has to stay at
        // 60 or below. The strength is printed so that a failure shows how near the limit it was.
        EXPECT_EQ(ringStrength(image, *cell) > 60, at == 0) << "row " << at << ": " << ringStrength(image, *cell);
    }

    // The list has the focus: the arrows move the selection.
    EXPECT_TRUE(page.item(u"HistoryList"_s)->hasActiveFocus());
    // Nothing is selected yet, so the first Down lands on row 0 and not on row 1.
    page.press(Qt::Key_Down);
    EXPECT_EQ(page.history().selectedIndex(), 0);
    page.press(Qt::Key_Down);
    EXPECT_EQ(page.history().selectedIndex(), 1);
    EXPECT_EQ(page.history().selectedCommit()->subject, u"First"_s);
    page.press(Qt::Key_Up);
    EXPECT_EQ(page.history().selectedCommit()->id, second);
    // A click selects the row under it.
    EXPECT_TRUE(click(page.rows()[1], u"the second row"_s));
    EXPECT_EQ(page.history().selectedIndex(), 1);
}

// One repository size with what paging has to show for it: counts holds the list's length after
// each page, the first included, and so ends with commits.
struct PagingCase {
    int commits;
    QList<int> counts;
    QString countText;
};

// GoogleTest finds this by argument-dependent lookup and names the case with it, where it would
// otherwise print the struct's bytes.
void PrintTo(const PagingCase& paging, std::ostream* out)
{
    *out << paging.commits << " commits";
}

class HistoryWindowPaging : public testing::TestWithParam<PagingCase> { };

TEST_P(HistoryWindowPaging, ScrollingToTheEndReadsThePagesThatFollowAndNoMore)
{
    const TestRepository folder = mainRepository();
    // One fewer than asked for, because mainRepository() already holds the commit First.
    addEmptyCommits(folder, u"main"_s, GetParam().commits - 1);
    HistoryWindow page(folder);
    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();
    ViewModels::HistoryViewModel& history = page.history();

    // The first page was read when the section opened, before anything listens to countChanged, so
    // its count is put in by hand.
    QList<int> counts { history.commits()->count() };
    int resets = 0;
    // Later pages have to arrive as inserted rows. A model reset would make the view build its
    // rows anew and lose its place.
    QObject::connect(history.commits(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(
        history.commits(), &ViewModels::HistoryList::countChanged, [&] { counts.append(history.commits()->count()); });
    // End goes to the last row; each time the list's end comes near, the next page is read.
    while (history.page().hasMore) {
        // With 250 commits the loop turns twice: End takes the list from 100 to 200, then to 250,
        // where hasMore turns false. Settling before the condition is checked again makes it speak
        // of the finished page.
        page.press(Qt::Key_End);
        page.settle();
    }
    // The whole sequence is compared, so a page read twice, skipped or added in two steps fails
    // even if the final count is right.
    EXPECT_EQ(counts, GetParam().counts);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(page.text(u"HistoryCount"_s), GetParam().countText);
    // At the end nothing more is read.
    int reads = 0;
    // The signal fires when a read begins and again when it ends, so even one read would leave
    // this above zero. It is connected only now, to leave out the paging above.
    QObject::connect(&history, &ViewModels::HistoryViewModel::isHistoryBusyChanged, [&] { ++reads; });
    page.press(Qt::Key_End);
    // Moves away from the end so that the next End comes near it again, which is what sets off a
    // read while pages remain.
    page.press(Qt::Key_PageUp);
    page.press(Qt::Key_End);
    page.settle();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(history.selectedIndex(), GetParam().commits - 1);
}

// 250 ends with a part page of 50 rows. 1200 ends exactly on a full page, where the list has to
// know that nothing follows, and its count also needs the thousands separator.
INSTANTIATE_TEST_SUITE_P(Pages, HistoryWindowPaging,
    testing::Values(PagingCase { 250, { 100, 200, 250 }, u"250 commits"_s },
        PagingCase { 1200, { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200 }, u"1,200 commits"_s }));

TEST(HistoryWindowTest, CtrlThreeShowsSearchWithoutTheGraphAndTypingReadsOnce)
{
    const TestRepository folder = mainRepository();
    folder.commitFile(u"b.txt"_s, "b\n", u"Add the parser"_s);
    folder.commitFile(u"c.txt"_s, "c\n", u"<img src=\"http://127.0.0.1:9/x.png\"> printer"_s);
    HistoryWindow page(folder);

    page.press(Qt::Key_3, Qt::ControlModifier);
    page.settle();
    EXPECT_EQ(page.text(u"HistoryTitle"_s), u"Search"_s);
    EXPECT_FALSE(page.item(u"GraphCaption"_s)->isVisible());
    // The graph cells may still exist in the rows on this page; what counts is that none is
    // visible.
    for (QQuickItem* cell : findItems(page.item(u"HistoryList"_s), u"CommitGraphCell"_s))
        EXPECT_FALSE(cell->isVisible());
    QQuickItem* editor = page.item(u"HistorySearchEditor"_s);
    // The focus may arrive a little after the page does, and type() sends its keys to whatever has
    // the focus, so typing sooner could miss the box.
    ASSERT_TRUE(runUntil([&] { return editor->hasActiveFocus(); }));
    EXPECT_EQ(editor->property("placeholderText").toString(), u"Search SHA, full message or author"_s);

    int pagesWithCommits = 0;
    // Pages without commits are passed over, so a page emptied on the way to the result does not
    // count as a read.
    QObject::connect(&page.history(), &ViewModels::HistoryViewModel::pageChanged, [&] {
        if (!page.history().page().commits.isEmpty())
            ++pagesWithCommits;
    });
    // The single letter i already matches First, and im the printer commit, so a read for each key
    // would bring more than one page with commits.
    type(page.window(), u"img"_s);
    // The query follows the keys at once; only the read waits for the pause.
    EXPECT_EQ(page.history().searchQuery(), u"img"_s);
    page.settle();
    EXPECT_EQ(pagesWithCommits, 1);
    ASSERT_EQ(page.rows().size(), 1);
    // Markup in a subject is shown as the text it is.
    QQuickItem* subject = findItem(page.rows()[0], u"CommitSubject"_s);
    EXPECT_EQ(subject->property("text").toString(), u"<img src=\"http://127.0.0.1:9/x.png\"> printer"_s);
    // 0 is Qt::PlainText. With the automatic format, Qt would take this subject for rich text and
    // try to load the image.
    EXPECT_EQ(subject->property("textFormat").toInt(), 0);

    // Enter reads at once: the read begins with the key, however soon it ends.
    bool readBegan = false;
    QObject::connect(&page.history(), &ViewModels::HistoryViewModel::isHistoryBusyChanged,
        [&] { readBegan = readBegan || page.history().isHistoryBusy(); });
    page.press(Qt::Key_Return);
    EXPECT_TRUE(readBegan || page.history().isHistoryBusy());
    page.settle();
    // Enter repeats the read although the query has not changed, and brings exactly one more page.
    EXPECT_EQ(pagesWithCommits, 2);

    // More than 1,024 characters cannot be typed.
    editor->setProperty("text", QString());
    // Sends 1,025 real keys, because setting the property would not go through the path that
    // typing takes. The last key has no effect and 1,024 characters remain.
    type(page.window(), QString(1025, u'x'));
    EXPECT_EQ(page.history().searchQuery().size(), 1024);
    page.settle();
    EXPECT_EQ(page.text(u"HistoryMessage"_s), u"No commits match this query on all branches."_s);
}

TEST(HistoryWindowTest, EscapeCancelsTheRunningRead)
{
    const TestRepository folder = mainRepository();
    HistoryWindow page(folder);
    page.press(Qt::Key_3, Qt::ControlModifier);
    page.settle();

    // Deliberately not settled: the test needs the read still waiting or running. Fi matches
    // First, so without the cancel a result would follow.
    type(page.window(), u"Fi"_s);
    ASSERT_TRUE(page.history().showHistoryCancel());
    EXPECT_TRUE(page.item(u"HistoryCancelButton"_s)->isVisible());
    page.press(Qt::Key_Escape);
    // Checked without waiting, since Escape has to end the busy state within the key press itself.
    EXPECT_FALSE(page.history().isHistoryBusy());
    EXPECT_EQ(page.text(u"HistoryMessage"_s), u"History loading canceled. Choose Search or History to retry."_s);
}

TEST(HistoryWindowTest, TheScopeButtonAndTheFileHistoryChip)
{
    const TestRepository folder = mainRepository();
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    HistoryWindow page(folder);
    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();

    QQuickItem* scope = page.item(u"HistoryScopeButton"_s);
    EXPECT_EQ(scope->property("toolTip").toString(), u"Showing all branches · click to show only the current branch"_s);
    ASSERT_TRUE(click(scope, u"HistoryScopeButton"_s));
    page.settle();
    EXPECT_FALSE(page.history().historyAllBranches());
    EXPECT_EQ(scope->property("toolTip").toString(),
        u"Showing the current branch and its upstream · click to show all branches"_s);
    // The accessible name states the option itself even while it is switched on, whereas the tool
    // tip now offers the way back to all branches.
    EXPECT_EQ(page.rig.window().find(u"HistoryScopeButton"_s)->property("accessibleName").toString(),
        u"Show only the current branch"_s);

    // Only Second touched b.txt, so one row remains. Clearing the chip brings back both, although
    // the scope is still the current branch, because both commits are on main.
    page.history().showFileHistory(u"b.txt"_s);
    page.settle();
    EXPECT_TRUE(page.item(u"FileHistoryChip"_s)->isVisible());
    EXPECT_EQ(page.text(u"FileHistoryPath"_s), u"b.txt"_s);
    EXPECT_FALSE(page.item(u"GraphCaption"_s)->isVisible());
    EXPECT_EQ(page.rows().size(), 1);
    ASSERT_TRUE(click(page.item(u"ClearFileHistoryButton"_s), u"ClearFileHistoryButton"_s));
    page.settle();
    EXPECT_FALSE(page.item(u"FileHistoryChip"_s)->isVisible());
    EXPECT_EQ(page.rows().size(), 2);
}

TEST(HistoryWindowTest, TheMenuKeyOpensTheRowMenuWhoseCopyShaCopiesTheFullId)
{
    const TestRepository folder = mainRepository();
    HistoryWindow page(folder);
    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();
    page.press(Qt::Key_Down);
    ASSERT_EQ(page.history().selectedIndex(), 0);
    // Looked up as a QObject because a Qt Quick popup is not an item; its card is reached through
    // contentItem.
    QObject* menu = page.rig.window().window().findChild<QObject*>(u"HistoryRowMenu"_s);
    ASSERT_NE(menu, nullptr);

    // A right click opens it on the row; Escape closes it again.
    ASSERT_TRUE(pressAtCentre(page.rows()[0], u"the first row"_s,
        [](QWindow* window, QPoint at) { QTest::mouseClick(window, Qt::RightButton, {}, at); }));
    // A popup's opened turns true only when its opening transition has ended, and visible turns
    // false only after the closing one. Waiting on these keeps the next key from arriving midway.
    ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
    page.press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !menu->property("visible").toBool(); }));
    // The list has to get the focus back, or the menu keys that follow would not reach the
    // selected row.
    EXPECT_TRUE(page.item(u"HistoryList"_s)->hasActiveFocus());

    // The modifiers are written out as KeyboardModifiers so that both pairs have one type, which
    // the braced list needs.
    for (const auto& [key, modifiers] : { std::pair { Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier) },
             std::pair { Qt::Key_Menu, Qt::KeyboardModifiers() } }) {
        page.press(key, modifiers);
        ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
        EXPECT_EQ(menu->property("caption").toString(), folder.head().left(10) + u" · First"_s);
        page.press(Qt::Key_Escape);
        ASSERT_TRUE(runUntil([&] { return !menu->property("visible").toBool(); }));
    }
    page.press(Qt::Key_Menu);
    QQuickItem* copy = page.item(u"CopyShaItem"_s);
    ASSERT_TRUE(runUntil([&] { return copy != nullptr && copy->isVisible(); }));
    EXPECT_EQ(copy->property("iconKind").toString(), u"link"_s);
    ASSERT_TRUE(click(copy, u"CopyShaItem"_s));
    // The clipboard has to hold the full id, not the ten characters that the menu's caption shows.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), folder.head());
}

// A menu opened at a point opens there: a right click on a row shows its menu at the click, not at the window's top.
TEST(HistoryWindowTest, ARightClickOpensTheRowMenuAtTheClick)
{
    const TestRepository folder = mainRepository();
    HistoryWindow page(folder);
    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();
    QObject* menu = page.rig.window().window().findChild<QObject*>(u"HistoryRowMenu"_s);
    ASSERT_NE(menu, nullptr);
    QQuickItem* row = page.rows()[0];
    // Taken before the menu opens, and at the same point that the click goes to, so the card's
    // place can be compared with it.
    const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    ASSERT_TRUE(pressAtCentre(row, u"the first row"_s,
        [](QWindow* window, QPoint at) { QTest::mouseClick(window, Qt::RightButton, {}, at); }));
    ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
    page.settle();
    auto* card = menu->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(card, nullptr);
    const QRectF shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    // The card's top may stand up to one row height above or below the click. With rows of 30 and
    // a click at 200, anything from 170 to 230 passes.
    EXPECT_GE(shown.top(), centre.y() - row->height()) << shown.top() << " for a click at " << centre.y();
    EXPECT_LE(shown.top(), centre.y() + row->height()) << shown.top() << " for a click at " << centre.y();
    page.press(Qt::Key_Escape);
}

// The single text the item draws, or an empty one.
QString drawnText(QQuickItem* item)
{
    // Several drawn texts give an empty string just as none does, so a caption split into pieces
    // or drawn twice fails the comparison.
    const QList<QQuickItem*> drawn = drawnTextItems(item);
    return drawn.size() == 1 ? drawn.front()->property("text").toString() : QString();
}

// A subject that looks like markup naming an image shows as the characters it is made of, in the row menu however
// it opens and among the create-branch dialog's start points, the window lives, and the image is never asked for.
TEST(HistoryWindowTest, ASubjectLookingLikeMarkupShowsAsItIsInTheRowMenuAndTheStartPoints)
{
    QTcpServer listener;
    // Without a port given, the system picks a free one. Listening has to come before the subject
    // is built, which needs the port in its image address.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString subject = u"<img src=\"http://127.0.0.1:%1/a.png\"> second"_s.arg(listener.serverPort());
    const TestRepository folder = mainRepository();
    const QString head = folder.commitFile(u"b.txt"_s, "b\n", subject);
    HistoryWindow page(folder);
    page.press(Qt::Key_2, Qt::ControlModifier);
    page.settle();
    page.press(Qt::Key_Down);
    ASSERT_EQ(page.history().selectedIndex(), 0);
    ASSERT_EQ(HistoryWindow::cell(page.rows()[0], u"CommitSubject"_s), subject);
    QObject* menu = page.window().findChild<QObject*>(u"HistoryRowMenu"_s);
    ASSERT_NE(menu, nullptr);
    const QString caption = head.left(10) + u" · "_s + subject;

    const auto openByRightClick = [&] {
        return pressAtCentre(page.rows()[0], u"the first row"_s,
            [](QWindow* window, QPoint at) { QTest::mouseClick(window, Qt::RightButton, {}, at); });
    };
    // A key press has no result to report, so this returns success to share one signature with the
    // right click in the table below.
    const auto openByKey = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        page.press(key, modifiers);
        return testing::AssertionSuccess();
    };
    for (const auto& [way, open] :
        std::initializer_list<std::pair<const char*, std::function<testing::AssertionResult()>>> {
            { "right click", openByRightClick },
            { "Shift+F10", [&] { return openByKey(Qt::Key_F10, Qt::ShiftModifier); } },
            { "Menu key", [&] { return openByKey(Qt::Key_Menu, {}); } } }) {
        // Names the way of opening in each failure message, since all three run through the same
        // lines.
        SCOPED_TRACE(way);
        ASSERT_TRUE(open());
        ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));
        settleWindow(page.window());
        EXPECT_EQ(drawnText(page.item(u"HistoryRowCaption"_s)), caption);
        page.press(Qt::Key_Escape);
        ASSERT_TRUE(runUntil([&] { return !menu->property("visible").toBool(); }));
    }

    // The row's Create branch: the dialog's start points show the subject as it is.
    page.press(Qt::Key_Menu);
    QQuickItem* create = page.item(u"CreateBranchItem"_s);
    // Waits for the item to be enabled as well, because a click on a disabled one would do
    // nothing.
    ASSERT_TRUE(runUntil([&] { return create != nullptr && create->isVisible() && create->isEnabled(); }));
    ASSERT_TRUE(click(create, u"CreateBranchItem"_s));
    ASSERT_TRUE(runUntil([&] { return page.item(u"CreateBranchOverlay"_s)->property("isOpen").toBool(); }));
    QQuickItem* startPoint = page.item(u"StartPointSelector"_s);
    ASSERT_TRUE(runUntil([&] { return startPoint != nullptr && startPoint->isVisible(); }));
    settleWindow(page.window());
    ASSERT_TRUE(click(startPoint, u"StartPointSelector"_s));
    auto* list = startPoint->property("popup").value<QObject*>();
    ASSERT_TRUE(runUntil([&] { return list->property("opened").toBool(); }));
    settleWindow(page.window());
    QStringList rows;
    for (QQuickItem* row : drawnTextItems(list->property("contentItem").value<QQuickItem*>()))
        rows.append(row->property("text").toString());
    // The list can hold other start points, and a row may show more than the subject, so one row
    // containing it is enough.
    EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [&](const QString& row) { return row.contains(subject); }))
        << rows.join(u" | "_s).toStdString();
    // The closed selector draws its current choice separately from the popup's rows, so it is
    // checked too.
    EXPECT_TRUE(drawnText(startPoint).contains(subject)) << drawnText(startPoint).toStdString();
    page.press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !list->property("visible").toBool(); }));

    settleWindow(page.window());
    // Does not block: a wait of 0 only lets the server take in a connection that has already
    // arrived. It comes last, after every place that shows the subject has been drawn.
    listener.waitForNewConnection(0);
    EXPECT_FALSE(listener.hasPendingConnections());
}

} // namespace
} // namespace Orvo::Tests
