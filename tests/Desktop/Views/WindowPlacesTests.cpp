// What the composed window shows of a repository matches what git has, and stays where the person left it: the
// sidebar's stash count after a drop, the file lists showing their first rows, the diff view's place after a hunk is
// staged and its top line after a long jump, and the commit details header at its share of the pane.

#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace Orvo::Tests {
namespace WindowPlacesSuite {
namespace {

using namespace Qt::StringLiterals;

// The composed window over a repository, shown and active once the repository is open.
class PlacesWindow {
public:
    explicit PlacesWindow(const TestRepository& folder)
    {
        rig.remember(folder.root());
        rig.composition->show();
        window().requestActivate();
        if (!runUntil([this] {
                return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                    && rig.shell().history() != nullptr && rig.shell().stash() != nullptr;
            }))
            throw std::runtime_error("the repository did not open");
        settleWindow(window());
    }

    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    bool shown(const QString& name) const { return item(name) != nullptr && item(name)->isVisible(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    bool idle() const { return !rig.shell().repository()->isBusy() && !rig.shell().repository()->isWriting(); }

    ShellWindowRig rig;
};

// The item's rectangle in the window.
QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// The rows of that name a person sees whole inside the list, from the top down.
QList<QQuickItem*> wholeRows(QQuickItem* list, const QString& name)
{
    const QRectF area = sceneRect(*list);
    QList<QQuickItem*> rows;
    for (QQuickItem* row : findItems(list, name)) {
        const QRectF at = sceneRect(*row);
        if (row->isVisible() && at.height() > 0 && at.top() >= area.top() - 0.5 && at.bottom() <= area.bottom() + 0.5)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(),
        [](QQuickItem* left, QQuickItem* right) { return sceneRect(*left).top() < sceneRect(*right).top(); });
    return rows;
}

// The paths of the unstaged rows a person sees whole, from the top down.
QStringList shownPaths(const PlacesWindow& window)
{
    QStringList paths;
    for (QQuickItem* row : wholeRows(window.item(u"UnstagedList"_s), u"StatusRow"_s))
        paths.append(findItem(row, u"StatusRowPath"_s)->property("text").toString());
    return paths;
}

// A stash made of a change to a.txt, with its message.
void stashChange(const TestRepository& folder, const QByteArray& content, const QString& message)
{
    folder.write(u"a.txt"_s, content);
    folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, message });
}

// Dropping the older of two entries leaves refs/stash where it was; the sidebar counts what git lists all the same.
TEST(WindowPlacesTest, TheSidebarCountsTheStashesGitHasAfterAnOlderOneIsDropped)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    stashChange(folder, "one\n", u"Older"_s);
    stashChange(folder, "two\n", u"Newer"_s);
    stashChange(folder, "three\n", u"Newest"_s);
    PlacesWindow window(folder);
    ViewModels::StashViewModel& stash = *window.rig.shell().stash();
    ASSERT_TRUE(runUntil([&] { return window.shown(u"StashCountLabel"_s); }));
    ASSERT_TRUE(runUntil([&] { return window.text(u"StashCountLabel"_s) == u"3"_s; }));

    ASSERT_TRUE(window.rig.click(u"StashPickerButton"_s));
    QList<QQuickItem*> rows;
    ASSERT_TRUE(runUntil([&] {
        settleWindow(window.window());
        rows = wholeRows(window.item(u"StashList"_s), u"StashRow"_s);
        return stash.isPickerOpen() && rows.size() == 3;
    }));
    ASSERT_EQ(findItem(rows.at(2), u"EntryTitle"_s)->property("text").toString(), u"Older"_s);
    QQuickItem* drop = findItem(rows.at(2), u"DropStashButton"_s);
    ASSERT_TRUE(runUntil([&] { return drop->isEnabled(); }));
    ASSERT_TRUE(click(drop, u"DropStashButton"_s));
    ASSERT_TRUE(runUntil([&] { return window.item(u"DropStashOverlay"_s)->property("isOpen").toBool(); }));
    const QString head = folder.git({ u"rev-parse"_s, u"refs/stash"_s }).text();
    ASSERT_TRUE(window.rig.click(u"ConfirmDropStashButton"_s));
    ASSERT_TRUE(runUntil([&] {
        return !window.item(u"DropStashOverlay"_s)->property("isOpen").toBool() && window.idle()
            && !stash.list()->isBusy();
    }));
    ASSERT_EQ(folder.git({ u"stash"_s, u"list"_s, u"--format=%s"_s }).text(), u"On main: Newest\nOn main: Newer"_s);
    ASSERT_EQ(folder.git({ u"rev-parse"_s, u"refs/stash"_s }).text(), head);

    settleWindow(window.window());
    EXPECT_EQ(window.text(u"StashCountLabel"_s), u"2"_s);
    EXPECT_TRUE(window.shown(u"StashPickerButton"_s));
}

struct FirstRowsCase {
    const char* name;
    // Untracked files f0000.txt and on; the list fits only a few of them at the window's size.
    int files;
};

void PrintTo(const FirstRowsCase& value, std::ostream* out)
{
    *out << value.name;
}

class FirstRows : public testing::TestWithParam<FirstRowsCase> { };

// The unstaged list opens at its first row and shows every row that fits; a file that comes in above the first
// while the list shows its top is shown too.
TEST_P(FirstRows, TheUnstagedListShowsItsFirstRowsAtOpeningAndAfterAFileComesInAbove)
{
    const FirstRowsCase& current = GetParam();
    TestRepository folder;
    folder.commitFile(u"README"_s, "r\n", u"First"_s);
    QStringList names;
    for (int file = 0; file < current.files; ++file) {
        names.append(u"f%1.txt"_s.arg(file, 4, 10, QChar(u'0')));
        folder.write(names.back(), "x\n");
    }
    PlacesWindow window(folder);
    QQuickItem* list = window.item(u"UnstagedList"_s);
    ASSERT_TRUE(runUntil([&] { return list->property("count").toInt() == current.files; }));
    settleWindow(window.window());
    const int fits = static_cast<int>(std::floor(list->height() / 22));
    ASSERT_GE(fits, 3) << "the list is " << list->height() << " pixels high";

    EXPECT_EQ(shownPaths(window), names.mid(0, std::min<qsizetype>(names.size(), fits)));

    folder.write(u"a.txt"_s, "a\n");
    names.prepend(u"a.txt"_s);
    ASSERT_TRUE(runUntil([&] { return list->property("count").toInt() == current.files + 1 && window.idle(); }));
    settleWindow(window.window());
    EXPECT_EQ(shownPaths(window), names.mid(0, std::min<qsizetype>(names.size(), fits)));
}

INSTANTIATE_TEST_SUITE_P(WindowPlacesTest, FirstRows,
    testing::Values(FirstRowsCase { "two files", 2 }, FirstRowsCase { "1,094 files", 1094 }),
    [](const testing::TestParamInfo<FirstRowsCase>& info) { return std::to_string(info.param.files) + "Files"; });

// Lines "line 1" to "line <count>", each one given in `changed` reading "changed <n>" instead.
QByteArray numbered(int count, const std::function<bool(int)>& changed = {})
{
    QByteArray text;
    for (int line = 1; line <= count; ++line)
        text += (changed && changed(line) ? "changed " : "line ") + QByteArray::number(line) + '\n';
    return text;
}

// The file status page's diff of the unstaged file, chosen with a click on its row.
class ShownDiff {
public:
    explicit ShownDiff(PlacesWindow& window)
        : window_(window)
    {
        QQuickItem* list = window.item(u"UnstagedList"_s);
        if (!runUntil([&] { return list->property("count").toInt() == 1; }))
            throw std::runtime_error("the file is not listed");
        settleWindow(window.window());
        EXPECT_TRUE(click(wholeRows(list, u"StatusRow"_s).value(0), u"StatusRow"_s));
        view = qobject_cast<Desktop::DiffViewItem*>(window.item(u"FileDiffView"_s));
        rows = findItem(view, u"Rows"_s);
        if (view == nullptr || rows == nullptr || !landed())
            throw std::runtime_error("the diff did not show");
    }

    // The diff's rows are shown once they are read and the place is applied.
    bool landed() const
    {
        return runUntil([this] {
            settleWindow(window_.window());
            return window_.idle() && view->viewport().rowCount() > 0 && !wholeRows(rows, u"DiffRow"_s).isEmpty();
        });
    }
    // The texts of the rows a person sees whole, from the top down.
    QStringList shownLines() const
    {
        QStringList texts;
        for (QQuickItem* row : wholeRows(rows, u"DiffRow"_s))
            texts.append(view->lineText(row->property("row").toInt()));
        return texts;
    }
    // The row at the list's top edge.
    QQuickItem* topRow() const
    {
        const double top = sceneRect(*rows).top();
        for (QQuickItem* row : findItems(rows, u"DiffRow"_s)) {
            const QRectF at = sceneRect(*row);
            if (row->isVisible() && at.top() <= top + 0.5 && at.bottom() > top + 0.5)
                return row;
        }
        return nullptr;
    }

    Desktop::DiffViewItem* view = nullptr;
    QQuickItem* rows = nullptr;

private:
    PlacesWindow& window_;
};

// A hunk staged from the middle of a long diff: the view stays on the same lines, the staged block reading as
// unchanged among them, instead of going back to the first line.
TEST(WindowPlacesTest, StagingAHunkKeepsTheDiffOnTheLinesItShowed)
{
    TestRepository folder;
    folder.commitFile(u"long.txt"_s, numbered(600), u"First"_s);
    folder.write(u"long.txt"_s, numbered(600, [](int line) { return line % 20 == 0; }));
    PlacesWindow window(folder);
    ShownDiff diff(window);
    ASSERT_TRUE(click(wholeRows(diff.rows, u"DiffRow"_s).value(0), u"DiffRow"_s));
    for (int page = 0; page < 4; ++page)
        window.press(Qt::Key_PageDown);
    settleWindow(window.window());
    const QStringList before = diff.shownLines();
    const int topBefore = diff.view->topSource();
    ASSERT_GT(topBefore, 40);
    // The first removed line shown whole, below the top, starts the block to stage.
    const QList<QQuickItem*> shown = wholeRows(diff.rows, u"DiffRow"_s);
    qsizetype block = -1;
    for (qsizetype at = 1; at < shown.size() && block < 0; ++at)
        if (before.at(at).startsWith(u'-'))
            block = at;
    ASSERT_GT(block, 0) << before.join(u" | "_s).toStdString();
    const QString staged = before.at(block).mid(1);
    QTest::mouseMove(&window.window(), centreOf(*shown.at(block)));
    ASSERT_TRUE(runUntil([&] { return diff.view->hunkShown() && diff.view->takeLabel() == u"Stage hunk"_s; }));
    const int rowsBefore = diff.view->viewport().rowCount();

    ASSERT_TRUE(click(findItem(diff.view, u"HunkButton"_s), u"HunkButton"_s));
    ASSERT_TRUE(runUntil([&] { return diff.view->viewport().rowCount() < rowsBefore && window.idle(); }));
    ASSERT_TRUE(diff.landed());
    ASSERT_EQ(folder.git({ u"diff"_s, u"--cached"_s, u"--numstat"_s }).text(), u"1\t1\tlong.txt"_s);

    const QStringList after = diff.shownLines();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.front(), before.front()) << after.join(u" | "_s).toStdString();
    // The staged block reads as unchanged where it was.
    const QString number = staged.section(u' ', 1);
    EXPECT_FALSE(after.contains(u'-' + staged));
    EXPECT_TRUE(after.contains(u" changed "_s + number)) << after.join(u" | "_s).toStdString();
    EXPECT_EQ(diff.view->topSource(), topBefore);
}

// After a long jump the view reports the line a person sees at its top.
TEST(WindowPlacesTest, TheDiffsTopLineIsTheOneShownAfterALongJump)
{
    TestRepository folder;
    folder.commitFile(u"long.txt"_s, numbered(5000), u"First"_s);
    folder.write(u"long.txt"_s, numbered(5000, [](int) { return true; }));
    PlacesWindow window(folder);
    ShownDiff diff(window);
    ASSERT_EQ(diff.view->viewport().rowCount(), 10000);
    ASSERT_TRUE(click(wholeRows(diff.rows, u"DiffRow"_s).value(0), u"DiffRow"_s));

    for (const Qt::Key key : { Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp }) {
        window.press(key);
        settleWindow(window.window());
        QQuickItem* top = diff.topRow();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(diff.view->topSource(), top->property("row").toInt())
            << "after " << QTest::toString(QKeySequence(key)) << ", showing "
            << diff.shownLines().value(0).toStdString();
    }
}

struct HeaderCase {
    int width;
    int height;
};

void PrintTo(const HeaderCase& value, std::ostream* out)
{
    *out << value.width << "x" << value.height;
}

class CommitHeader : public testing::TestWithParam<HeaderCase> { };

// With no saved layout the commit header takes one third of the details pane at the size the window has when a
// commit is first chosen, and the message and what it is compared with show in it.
TEST_P(CommitHeader, TakesAThirdOfTheDetailsPaneAndShowsTheMessageAndTheComparison)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    folder.write(u"a.txt"_s, "b\n");
    folder.commitAll(u"Second\n\nWhy the second commit was made."_s);
    PlacesWindow window(folder);
    window.window().resize(GetParam().width, GetParam().height);
    settleWindow(window.window());
    window.press(Qt::Key_2, Qt::ControlModifier);
    ViewModels::HistoryViewModel& history = *window.rig.shell().history();
    QList<QQuickItem*> commits;
    ASSERT_TRUE(runUntil([&] {
        settleWindow(window.window());
        commits = wholeRows(window.item(u"HistoryList"_s), u"HistoryRow"_s);
        return !history.isHistoryBusy() && commits.size() == 2;
    }));
    ASSERT_TRUE(click(commits.front(), u"HistoryRow"_s));
    ViewModels::CommitDetailsViewModel& details = *history.details();
    ASSERT_TRUE(runUntil([&] { return !details.isBusy() && details.panel()->details().has_value(); }));
    settleWindow(window.window());

    const QQuickItem* panels = window.item(u"CommitDetailsPanels"_s);
    const QQuickItem* header = window.item(u"CommitHeader"_s);
    EXPECT_NEAR(header->height(), (panels->height() - 6) / 3, 1.0) << "the pane is " << panels->height() << " high";
    const QRectF room = sceneRect(*header);
    for (const QString& name : { u"CommitHeading"_s, u"CommitIdentity"_s, u"CommitBody"_s, u"CommitComparison"_s }) {
        const QQuickItem* line = window.item(name);
        ASSERT_TRUE(line != nullptr && line->isVisible()) << name.toStdString();
        const QRectF at = sceneRect(*line);
        EXPECT_TRUE(at.height() > 0 && at.top() >= room.top() && at.bottom() <= room.bottom())
            << name.toStdString() << " lies at " << at.top() << " to " << at.bottom() << " in a header from "
            << room.top() << " to " << room.bottom();
    }
    EXPECT_TRUE(window.text(u"CommitBody"_s).contains(u"Why the second commit was made."_s));
}

INSTANTIATE_TEST_SUITE_P(WindowPlacesTest, CommitHeader,
    testing::Values(HeaderCase { 800, 600 }, HeaderCase { 1280, 800 }, HeaderCase { 1920, 1080 }),
    [](const testing::TestParamInfo<HeaderCase>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace WindowPlacesSuite
} // namespace Orvo::Tests
