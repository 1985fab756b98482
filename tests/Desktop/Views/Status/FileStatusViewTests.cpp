// The file status page alone over the real view models of a repository in a temporary folder, driven by real
// clicks and keys: the two lists with their headers, codes and empty states, staging and unstaging what was chosen,
// the row menu from the pointer and from the keyboard, and the lists following edits made outside.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Drives the page from both ends: clicks and keys go in through the window, and the results are
// read from the made rows, from the view models and from git itself, so a view that disagrees with
// its model shows up. The derived fixtures differ in the repository they hand over.
class FileStatusViewTest : public ::testing::Test {
protected:
    // The repository must be complete when it arrives, because the page and the window are built
    // over it before a test body runs. Derived fixtures therefore build theirs in static
    // functions, which may run before the derived object exists.
    explicit FileStatusViewTest(TestRepository repository = statusListsFixture())
        : folder(std::move(repository))
        , status(folder)
        , rig(u"FileStatusView"_s, { { u"page"_s, QVariant::fromValue(status.shell.shell->fileStatusPage()) } },
              QSize(1100, 700))
    {
    }

    QQuickItem& listOf(bool staged) const
    {
        // Throwing ends the test at the missing list; callers get a reference and need no null
        // check of their own.
        QQuickItem* list = rig.item(staged ? u"StagedList"_s : u"UnstagedList"_s);
        if (list == nullptr)
            throw std::runtime_error("no list");
        return *list;
    }
    // The list's rows that are made, in list order.
    QList<QQuickItem*> madeRows(bool staged) const
    {
        QQuickItem& list = listOf(staged);
        QList<QQuickItem*> rows;
        // A list view makes items just for rows in or near its view, and itemAtIndex gives null
        // for the others. The result can thus be shorter than count, and a position in it is not a
        // model index once rows are skipped.
        const int count = list.property("count").toInt();
        for (int at = 0; at < count; ++at) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, at));
            if (row)
                rows.append(row);
        }
        return rows;
    }
    QQuickItem* rowOf(bool staged, const QString& path) const
    {
        // Null has two meanings here: the path is not in the list, or its row is scrolled too far
        // away to have been made. In a long list, scroll to the row first.
        for (QQuickItem* row : madeRows(staged))
            if (row->property("pathText").toString() == path)
                return row;
        return nullptr;
    }
    // The code and path of every row, top down.
    QStringList rowsShown(bool staged) const
    {
        // Built from made rows, so it equals the whole list just when the list is short enough to
        // have all its rows made, as with the handful of files the tests compare it for.
        QStringList shown;
        for (QQuickItem* row : madeRows(staged))
            shown.append(row->property("code").toString() + u' ' + row->property("pathText").toString());
        return shown;
    }
    [[nodiscard]] testing::AssertionResult press(
        bool staged, const QString& path, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // Rows may still be moving after a list change; settling first makes the click point match
        // where the row finally lies.
        rig.settle();
        QQuickItem* row = rowOf(staged, path);
        // A row that cannot be hit gives a failed result with its reason instead of a click that
        // lands on something else. Callers must assert on the result, since nothing is pressed in
        // that case.
        testing::AssertionResult aim = reachable(row, path);
        if (!aim)
            return aim;
        QTest::mouseClick(&rig.window(), button, modifiers, centreOf(*row));
        // Delivers what the click queued, but does not wait for git work or for a menu to finish
        // opening; tests wait for those with runUntil.
        QCoreApplication::processEvents();
        return testing::AssertionSuccess();
    }
    QStringList chosen(bool staged) const
    {
        // Read from the view model, not from the row items, and in the order the selection holds,
        // which need not be list order: choosing c.txt and then adding a.txt gives "c.txt, a.txt".
        QStringList paths;
        for (const ViewModels::StatusRow& row : status.selection().selectionOf(staged)->rows())
            paths.append(row.pathText());
        return paths;
    }
    // The open menu's item with that header.
    QQuickItem* menuItem(bool staged, const QString& text) const
    {
        auto* menu = menuOf(staged);
        const int count = menu->property("count").toInt();
        // itemAt may give null, hence the check. Hidden items match as well here, unlike in
        // menuTexts, so a found item is not proof that the user sees it.
        for (int at = 0; at < count; ++at) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, at));
            if (item && item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    QObject* menuOf(bool staged) const
    {
        // A Qt Quick Controls menu is a popup, which is a QObject and not a QQuickItem, so it is
        // looked up as a plain object. Callers use the result without a null check: both menus
        // must exist under these names even while closed.
        return rig.view().findChild<QObject*>(staged ? u"StagedRowMenu"_s : u"UnstagedRowMenu"_s);
    }
    // "opened" turns true once the enter transition has ended, so a check straight after the click
    // may still see false; wait for it with runUntil.
    bool menuOpen(bool staged) const { return menuOf(staged)->property("opened").toBool(); }
    // The texts of the shown items of the open menu (its items' headers), top down.
    QStringList menuTexts(bool staged) const
    {
        QStringList texts;
        auto* menu = menuOf(staged);
        const int count = menu->property("count").toInt();
        for (int at = 0; at < count; ++at) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, at));
            // Separators have no text, and items that do not apply may be invisible or collapsed
            // to no height; all of these are left out. A disabled item stays in and is marked, as
            // in "Blame (disabled)", so one comparison covers order, presence and whether each
            // item can run.
            if (item && item->isVisible() && item->height() > 0 && !item->property("text").toString().isEmpty())
                texts.append(item->property("text").toString() + (item->isEnabled() ? QString() : u" (disabled)"_s));
        }
        return texts;
    }
    // The mouse wheel turned up over the item, a few notches.
    void wheelUp(QQuickItem& item)
    {
        // Wheel events go to the window, which finds the item under the point, so the centre has
        // to be in scene coordinates.
        const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
        for (int notch = 0; notch < 5; ++notch) {
            // An angle delta of 120 is one ordinary wheel notch, and a positive one scrolls
            // towards the top. Five of them make 600.
            QWheelEvent wheel(at, rig.window().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&rig.window(), &wheel);
        }
        rig.settle();
        // The list can glide on after the last event, and rows pressed meanwhile would be missed.
        // A failed assertion here leaves just this helper; the test itself goes on.
        ASSERT_TRUE(runUntil([&] { return !item.property("moving").toBool(); }));
        rig.settle();
    }
    void waitForSettled()
    {
        // The repository going idle comes first, then the settling of the window, so that changes
        // from the last read have reached the items too.
        ASSERT_TRUE(runUntil([&] { return !status.shell.repository().isBusy(); }));
        rig.settle();
    }

    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // window goes before the view models it shows, and those go before the folder they read.
    TestRepository folder;
    StatusPageRig status;
    ViewRig rig;
};

TEST_F(FileStatusViewTest, ShowsBothListsWithTheirHeadersCodesAndTheDiffSidesEmptyState)
{
    const QStringList texts = shownTexts(&rig.view());
    // Checks that the texts stand directly one after another, so that the "4" found is the count
    // of that heading and not some other number on the page. indexOf gives -1 for a missing
    // heading, which must fail before mid is asked.
    const auto follows = [&](const QStringList& run) {
        const qsizetype at = texts.indexOf(run.front());
        return at >= 0 && texts.mid(at, run.size()) == run;
    };
    EXPECT_TRUE(follows({ u"Unstaged files"_s, u"·"_s, u"4"_s })) << texts.join(u" | ").toStdString();
    EXPECT_TRUE(follows({ u"Staged files"_s, u"·"_s, u"1"_s })) << texts.join(u" | ").toStdString();
    EXPECT_EQ(rowsShown(false), (QStringList { u"M a.txt"_s, u"M b.txt"_s, u"M c.txt"_s, u"? docs/notes.txt"_s }));
    EXPECT_EQ(rowsShown(true), QStringList { u"A new.txt"_s });
    EXPECT_TRUE(texts.contains(u"Select a file to review"_s));
    EXPECT_TRUE(texts.contains(u"Choose a staged or unstaged file to see its changes."_s));
    EXPECT_FALSE(texts.contains(u"No unstaged files"_s));
    EXPECT_FALSE(texts.contains(u"No staged files"_s));
    // The staged list is the upper pane.
    EXPECT_LT(listOf(true).mapToScene({}).y(), listOf(false).mapToScene({}).y());
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage selected"_s);
    // Nothing is selected yet, so all three buttons rest, although both lists have rows.
    EXPECT_FALSE(rig.item(u"StageButton"_s)->isEnabled());
    EXPECT_FALSE(rig.item(u"DiscardButton"_s)->isEnabled());
    EXPECT_FALSE(rig.item(u"UnstageButton"_s)->isEnabled());
}

TEST_F(FileStatusViewTest, CtrlClickedRowsAreStagedExactlyAndTheSelectionClears)
{
    // Ctrl on the first row too: it adds to an empty selection, and b.txt is left out in the
    // middle to show that no range is taken.
    ASSERT_TRUE(press(false, u"a.txt"_s, Qt::ControlModifier));
    ASSERT_TRUE(press(false, u"c.txt"_s, Qt::ControlModifier));
    ASSERT_TRUE(press(false, u"docs/notes.txt"_s, Qt::ControlModifier));
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage 3 files"_s);
    EXPECT_EQ(chosen(false), (QStringList { u"a.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s }));

    ASSERT_TRUE(rig.click(u"StageButton"_s));
    // The index is asked through git: three newly staged files and new.txt, staged by the fixture,
    // make four. Waiting for the repository to be idle as well keeps the next steps from running
    // into the end of the write.
    ASSERT_TRUE(runUntil([&] { return stagedPathsOf(folder).size() == 4 && !status.shell.repository().isBusy(); }));
    EXPECT_EQ(stagedPathsOf(folder), (QStringList { u"a.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s, u"new.txt"_s }));
    // The index changes before the list has followed, so the rows need a wait of their own.
    ASSERT_TRUE(runUntil([&] { return rowsShown(false) == QStringList { u"M b.txt"_s }; }))
        << rowsShown(false).join(u", ").toStdString();
    EXPECT_TRUE(chosen(false).isEmpty());
    EXPECT_FALSE(status.selection().hasSelection());
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage selected"_s);

    // The staged list kept new.txt where it was when the three rows arrived above it: the wheel brings them in.
    wheelUp(listOf(true));
    ASSERT_TRUE(press(true, u"a.txt"_s, Qt::ControlModifier));
    ASSERT_TRUE(press(true, u"new.txt"_s, Qt::ControlModifier));
    EXPECT_EQ(rig.text(u"UnstageButton"_s), u"Unstage 2 files"_s);
    ASSERT_TRUE(rig.click(u"UnstageButton"_s));
    // Four staged files less the two unstaged ones leave two.
    ASSERT_TRUE(runUntil([&] { return stagedPathsOf(folder).size() == 2 && !status.shell.repository().isBusy(); }));
    EXPECT_EQ(stagedPathsOf(folder), (QStringList { u"c.txt"_s, u"docs/notes.txt"_s }));
}

TEST_F(FileStatusViewTest, SelectingInOneListClearsTheOtherAndHidesTheEmptyState)
{
    ASSERT_TRUE(press(false, u"b.txt"_s));
    ASSERT_TRUE(press(false, u"c.txt"_s, Qt::ControlModifier));
    EXPECT_FALSE(shownTexts(&rig.view()).contains(u"Select a file to review"_s));
    ASSERT_TRUE(press(true, u"new.txt"_s));
    EXPECT_TRUE(chosen(false).isEmpty());
    // The row item has to drop its mark as well; an empty selection in the view model alone would
    // not show that the view followed.
    EXPECT_FALSE(rowOf(false, u"b.txt"_s)->property("selected").toBool());
    EXPECT_EQ(chosen(true), QStringList { u"new.txt"_s });
    EXPECT_EQ(status.selection().selectedStatus(), status.row(true, u"new.txt"_s));
    // A count appears in the label from two files on; with one file it reads as it does with none,
    // and just the enabled state differs.
    EXPECT_EQ(rig.text(u"UnstageButton"_s), u"Unstage selected"_s);
    EXPECT_TRUE(rig.item(u"UnstageButton"_s)->isEnabled());
}

TEST_F(FileStatusViewTest, ArrowsShiftArrowsAndCtrlAMoveAndExtendTheSelection)
{
    // The click also gives the list the keyboard focus and the place from which the arrow keys
    // start.
    ASSERT_TRUE(press(false, u"a.txt"_s));
    rig.press(Qt::Key_Down);
    EXPECT_EQ(chosen(false), QStringList { u"b.txt"_s });
    EXPECT_EQ(status.selection().selectedStatus(), status.row(false, u"b.txt"_s));
    // Shift extends from b.txt, where the plain arrow left the selection, so a.txt stays out.
    rig.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(false), (QStringList { u"b.txt"_s, u"c.txt"_s }));
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage 2 files"_s);
    rig.press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage 4 files"_s);
}

TEST_F(FileStatusViewTest, ARightPressOnAnUnselectedRowSelectsItAloneAndOpensItsMenu)
{
    ASSERT_TRUE(press(false, u"a.txt"_s));
    ASSERT_TRUE(press(false, u"b.txt"_s, Qt::ControlModifier));
    ASSERT_TRUE(press(false, u"c.txt"_s, {}, Qt::RightButton));
    // The selection of a.txt and b.txt is replaced, so a menu command cannot act on rows away from
    // the pointer.
    EXPECT_EQ(chosen(false), QStringList { u"c.txt"_s });
    ASSERT_TRUE(runUntil([&] { return menuOpen(false); }));
    // A tracked file has no ignore choices; nothing is running, so every item can run.
    EXPECT_EQ(menuTexts(false),
        (QStringList {
            u"Open"_s, u"Open in file manager"_s, u"Copy path"_s, u"Discard"_s, u"File history"_s, u"Blame"_s }));
    // The menu must be gone before the next press, which would otherwise meet the open popup
    // instead of the row.
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(menuOpen(false));

    // A right press on one of several selected rows keeps them all.
    ASSERT_TRUE(press(false, u"a.txt"_s, Qt::ControlModifier));
    ASSERT_TRUE(press(false, u"a.txt"_s, {}, Qt::RightButton));
    // c.txt was still selected from the first right press and a.txt was added to it, hence this
    // order.
    EXPECT_EQ(chosen(false), (QStringList { u"c.txt"_s, u"a.txt"_s }));
    EXPECT_TRUE(runUntil([&] { return menuOpen(false); }));
}

TEST_F(FileStatusViewTest, TheMenuKeyAndShiftF10OpenTheFocusedRowsMenuAndEscapeClosesOnlyTheMenu)
{
    for (const auto& [key, modifiers] : { std::pair { Qt::Key_Menu, Qt::KeyboardModifiers {} },
             std::pair { Qt::Key_F10, Qt::KeyboardModifiers { Qt::ShiftModifier } } }) {
        // Each round starts again from a.txt, so that Down lands on b.txt both times. The pointer
        // is then on a different row than the focus, which tells a menu placed at the focused row
        // from one placed at the pointer.
        ASSERT_TRUE(press(false, u"a.txt"_s));
        rig.press(Qt::Key_Down);
        rig.press(key, modifiers);
        ASSERT_TRUE(runUntil([&] { return menuOpen(false); })) << key;
        // Anchored on the focused row, just below it.
        QQuickItem* row = rowOf(false, u"b.txt"_s);
        auto* popup = menuOf(false);
        const double top = popup->property("y").toDouble();
        // A popup's y is relative to its parent item, so the row's lower edge is mapped into that
        // item before the two are compared.
        const QPointF below = row->mapToItem(
            qobject_cast<QQuickItem*>(popup->property("parent").value<QObject*>()), QPointF(0, row->height()));
        EXPECT_NEAR(top, below.y(), 2.0);
        rig.press(Qt::Key_Escape);
        EXPECT_FALSE(menuOpen(false));
        // Escape was used up by the menu: the selection stands, and the list has the focus back
        // for further keys.
        EXPECT_EQ(chosen(false), QStringList { u"b.txt"_s });
        EXPECT_TRUE(listOf(false).hasActiveFocus());
    }
}

TEST_F(FileStatusViewTest, AnUntrackedFileOffersItsIgnoreChoicesAndTheChosenRuleLandsInGitignore)
{
    ASSERT_TRUE(press(false, u"docs/notes.txt"_s, {}, Qt::RightButton));
    ASSERT_TRUE(runUntil([&] { return menuOpen(false); }));
    // An untracked file has no commits to show, so history and blame are listed but disabled.
    EXPECT_EQ(menuTexts(false),
        (QStringList { u"Open"_s, u"Open in file manager"_s, u"Copy path"_s, u"Ignore"_s, u"Discard"_s,
            u"File history (disabled)"_s, u"Blame (disabled)"_s }));
    // The "Ignore" item, with its icon, opens its submenu.
    EXPECT_EQ(menuItem(false, u"Ignore"_s)->property("iconKind").toString(), u"blocked"_s);
    auto* ignore = rig.view().findChild<QObject*>(u"IgnoreMenu"_s);
    ASSERT_TRUE(Tests::click(menuItem(false, u"Ignore"_s), u"Ignore"_s));
    // The submenu is a popup of its own, and its items can be clicked once it is open.
    ASSERT_TRUE(runUntil([&] { return ignore->property("opened").toBool(); }));
    QStringList choices;
    for (const char* name : { "IgnoreFileItem", "IgnoreExtensionItem", "IgnoreFolderItem" }) {
        auto* item = rig.view().findChild<QQuickItem*>(QLatin1String(name));
        if (item && item->isVisible())
            choices.append(item->property("text").toString());
    }
    // All three are derived from docs/notes.txt: the path itself, its extension as "*.txt" and its
    // parent folder as "docs/".
    EXPECT_EQ(choices, (QStringList { u"This file"_s, u"All *.txt files"_s, u"Folder docs/"_s }));

    // Taken before the click: once the rule works, the row leaves the list and can no longer be
    // asked for its pattern.
    const QString pattern = status.row(false, u"docs/notes.txt"_s).ignoreFolder()->pattern;
    QQuickItem* folderChoice = rig.view().findChild<QQuickItem*>(u"IgnoreFolderItem"_s);
    rig.settle();
    ASSERT_TRUE(Tests::click(folderChoice, u"IgnoreFolderItem"_s));
    ASSERT_TRUE(runUntil([&] { return !rowOf(false, u"docs/notes.txt"_s); }));
    // Compared line by line, so a longer rule that merely contains the pattern does not pass.
    EXPECT_TRUE(folder.read(u".gitignore"_s).split('\n').contains(pattern.toUtf8()))
        << folder.read(u".gitignore"_s).toStdString();
}

TEST_F(FileStatusViewTest, AnEditOutsideUpdatesTheListInPlaceAndKeepsTheSelection)
{
    ASSERT_TRUE(press(false, u"b.txt"_s));
    ASSERT_TRUE(press(false, u"c.txt"_s, Qt::ControlModifier));
    ViewModels::StatusList* unstaged = status.lists().unstagedFiles();
    // Inserting a row keeps the items, the scroll position and the selection, while a reset would
    // rebuild them. The two spies tell these apart: no reset and exactly one insertion for one new
    // file.
    QSignalSpy resets(unstaged, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(unstaged, &QAbstractItemModel::rowsInserted);

    folder.write(u"added.txt"_s, "x\n");
    // No refresh is asked for here; the page has to notice the new file by itself.
    ASSERT_TRUE(runUntil([&] { return rowOf(false, u"added.txt"_s) != nullptr; }));
    // Waits before the signals are counted, so that a late second insertion or a reset would still
    // be seen.
    waitForSettled();

    EXPECT_EQ(status.lists().unstagedFiles(), unstaged);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    // The new row goes to its sorted place and not to the end: "a.txt" comes before "added.txt"
    // because "." sorts before "d".
    EXPECT_EQ(rowsShown(false),
        (QStringList { u"M a.txt"_s, u"? added.txt"_s, u"M b.txt"_s, u"M c.txt"_s, u"? docs/notes.txt"_s }));
    EXPECT_EQ(chosen(false), (QStringList { u"b.txt"_s, u"c.txt"_s }));
    EXPECT_TRUE(rowOf(false, u"b.txt"_s)->property("selected").toBool());
    EXPECT_FALSE(rowOf(false, u"added.txt"_s)->property("selected").toBool());
    EXPECT_EQ(rig.text(u"StageButton"_s), u"Stage 2 files"_s);
}

TEST_F(FileStatusViewTest, PathsAreShownAsPlainText)
{
    // The slash of the closing tag is a path separator, so this is a file "b>.txt" in a folder
    // "<b>x<". The row shows the whole path, which then reads like markup.
    folder.write(u"<b>x</b>.txt"_s, "x\n");
    ASSERT_TRUE(runUntil([&] { return rowOf(false, u"<b>x</b>.txt"_s) != nullptr; }));
    QQuickItem* row = rowOf(false, u"<b>x</b>.txt"_s);
    for (QQuickItem* text : findItems(row, u"StatusRowPath"_s)) {
        EXPECT_EQ(text->property("text").toString(), u"<b>x</b>.txt"_s);
        // 0 is Text.PlainText. With a format that detects markup, the name would appear as a bold
        // "x" without its tags.
        EXPECT_EQ(text->property("textFormat").toInt(), 0);
    }
}

// A file of the row menu's table and whether its "Open" can run; the other path commands run whenever the path can
// be shown.
struct OpenCase {
    // Bytes and not a QString, because one of the names is not valid UTF-8.
    QByteArray name;
    // Whether the file is created with the execute permission, which by itself is to disable
    // "Open".
    bool executable;
    bool opens;
    // False for a name that cannot be shown as text; all three path commands are then expected to
    // be disabled.
    bool shown;
};

class OpenableFileStatusViewTest : public FileStatusViewTest {
protected:
    OpenableFileStatusViewTest()
        : FileStatusViewTest(withFiles())
    {
    }
    // A name that is no UTF-8 cannot be named through QString: removed by its bytes, so that the repository's folder
    // goes with the test.
    ~OpenableFileStatusViewTest() override
    {
        // A derived destructor's body runs before the base's members are destroyed, so the folder
        // still exists here and its path can be asked for.
        for (const OpenCase& file : cases())
            ::unlink((QFile::encodeName(folder.root()) + '/' + file.name).constData());
    }
    static const QList<OpenCase>& cases()
    {
        // A static inside a function, because withFiles needs the table while the base class is
        // still being built. The table holds a plain text file, one with the execute permission,
        // three names whose extension alone must disable "Open", and one with the byte 0xff, which
        // never occurs in UTF-8.
        static const QList<OpenCase> all { { "notes.txt", false, true, true }, { "run.sh", true, false, true },
            { "app.desktop", false, false, true }, { "tool.exe", false, false, true },
            { "setup.bat", false, false, true }, { "bad\xff.txt", false, false, false } };
        return all;
    }
    static TestRepository withFiles()
    {
        TestRepository folder;
        folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
        for (const OpenCase& file : cases()) {
            // The folder's path is encoded as Qt does for file names, and the raw name is appended
            // as bytes; going through QString would change the 0xff.
            const QByteArray path = QFile::encodeName(folder.root()) + '/' + file.name;
            const int descriptor
                = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, file.executable ? 0755 : 0644);
            // Throws because gtest's ASSERT macros need a function that returns void, and this one
            // returns the repository.
            if (descriptor < 0 || ::write(descriptor, "x\n", 2) != 2 || ::close(descriptor) != 0)
                throw std::runtime_error("a file could not be written");
        }
        return folder;
    }
};

TEST_F(OpenableFileStatusViewTest, OpenIsDisabledForFilesThatWouldRunAProgramAndEveryPathCommandForUnshownPaths)
{
    // The committed keep.txt is unchanged and has no row, so the count equals the size of the
    // table.
    ASSERT_TRUE(runUntil([&] { return status.lists().unstagedFiles()->count() == int(cases().size()); }));
    for (const ViewModels::StatusRow& row : status.lists().unstagedFiles()->rows()) {
        // Matched by the path's bytes; the shown text of the name with 0xff does not lead back to
        // the file.
        const auto found = std::find_if(
            cases().begin(), cases().end(), [&](const OpenCase& file) { return row.file.path.bytes() == file.name; });
        ASSERT_NE(found, cases().end()) << row.pathText().toStdString();
        ASSERT_TRUE(press(false, row.pathText(), {}, Qt::RightButton)) << row.pathText().toStdString();
        ASSERT_TRUE(runUntil([&] { return menuOpen(false); }));
        const QStringList texts = menuTexts(false);
        // For example, run.sh expects "Open (disabled)" with the other two commands enabled, while
        // the name with 0xff expects all three disabled.
        const QString open = found->opens ? u"Open"_s : u"Open (disabled)"_s;
        const QString others = found->shown ? QString() : u" (disabled)"_s;
        EXPECT_EQ(texts.mid(0, 3), (QStringList { open, u"Open in file manager"_s + others, u"Copy path"_s + others }))
            << row.pathText().toStdString();
        rig.press(Qt::Key_Escape);
        // Waits for the menu to close, so that the right press of the next round reaches its row.
        ASSERT_TRUE(runUntil([&] { return !menuOpen(false); }));
    }
}

// The repository a fixture's submodule is cloned from, made before the fixture's own.
struct InnerRepository {
    TestRepository inner;
};

// A submodule whose checked-out commit moved on from the one the branch records.
class SubmoduleFileStatusViewTest : private InnerRepository, public FileStatusViewTest {
protected:
    // Bases are built in the order they are listed, so the inner repository exists when it is
    // passed on here. As a member of this class it would be built after the base that needs it. It
    // is also destroyed last.
    SubmoduleFileStatusViewTest()
        : FileStatusViewTest(withMovedSubmodule(inner))
    {
    }
    static TestRepository withMovedSubmodule(const TestRepository& inner)
    {
        // The inner repository needs a commit before it is added, as the submodule has to have
        // something to check out and record.
        inner.commitFile(u"inner.txt"_s, "i\n", u"Inner"_s);
        TestRepository folder;
        folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
        // Git refuses by default to clone a submodule from a local path; the option lifts that for
        // this one command and leaves the configuration alone.
        folder.git(
            { u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, inner.root(), u"sub"_s });
        folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Sub"_s });
        // An empty commit moves the submodule's HEAD without touching a file, so the commit is the
        // one thing that differs from what the outer repository records.
        TestRepository::runGit(
            folder.path(u"sub"_s), { u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Moved"_s });
        return folder;
    }
};

TEST_F(SubmoduleFileStatusViewTest, TheBannerNamesTheSubmoduleAndItsRowOffersToOpenIt)
{
    // The banner depends on the submodule's state having been read, which may end after the window
    // is up.
    ASSERT_TRUE(runUntil([&] { return rig.item(u"SubmoduleBanner"_s)->isVisible(); }));
    EXPECT_EQ(rig.text(u"SubmoduleNotice"_s),
        u"Submodule sub is not at the commit this branch records. Update checks that commit out; staging sub keeps "
        "its new commit instead."_s);
    EXPECT_EQ(rig.text(u"UpdateSubmodulesButton"_s), u"Update submodules"_s);
    EXPECT_TRUE(rig.item(u"UpdateSubmodulesButton"_s)->isEnabled());

    ASSERT_TRUE(press(false, u"sub"_s, {}, Qt::RightButton));
    ASSERT_TRUE(runUntil([&] { return menuOpen(false); }));
    // A submodule is a folder with a history: it can be opened as a repository and has commits in
    // the outer one, but there are no lines to blame.
    EXPECT_EQ(menuTexts(false),
        (QStringList { u"Open submodule"_s, u"Copy path"_s, u"Discard"_s, u"File history"_s, u"Blame (disabled)"_s }));
    rig.press(Qt::Key_Escape);

    ASSERT_TRUE(rig.click(u"UpdateSubmodulesButton"_s));
    // Updating checks out the recorded commit again, so the difference is gone and the banner with
    // it.
    EXPECT_TRUE(runUntil([&] { return !rig.item(u"SubmoduleBanner"_s)->isVisible(); }));
}

// Eighty untracked files, more than the unstaged list shows at once.
class LongFileStatusViewTest : public FileStatusViewTest {
protected:
    LongFileStatusViewTest()
        : FileStatusViewTest(manyFiles())
    {
    }
    static TestRepository manyFiles()
    {
        TestRepository folder;
        folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
        // The numbers 100 to 179 all have three digits, so sorting by name gives the same order as
        // counting.
        for (int number = 100; number < 180; ++number)
            folder.write(u"f%1.txt"_s.arg(number), "x\n");
        return folder;
    }
    // The paths of the unstaged rows wholly in view, top down.
    QStringList pathsInView() const
    {
        QQuickItem& list = listOf(false);
        // contentY and each row's y are measured in the same content coordinates, so they compare
        // directly without mapping.
        const double top = list.property("contentY").toDouble();
        const double bottom = top + list.height();
        QStringList paths;
        // The list also keeps some items beyond its edges, and rows may be cut at the top or
        // bottom; both kinds are dropped.
        for (QQuickItem* row : madeRows(false))
            if (row->y() >= top && row->y() + row->height() <= bottom)
                paths.append(row->property("pathText").toString());
        return paths;
    }
    // Files added and one removed outside the window, until the unstaged list shows it and the page has settled.
    void editOutside(const QStringList& added, const QString& removed)
    {
        // The list of added paths must not be empty, since the wait below asks for its last one.
        for (const QString& path : added)
            folder.write(path, "x\n");
        folder.remove(removed);
        ASSERT_TRUE(runUntil([&] {
            // Asks the model and not the row items, because the edited rows may lie outside the
            // view. Just the last added path and the removed one are awaited; the settling
            // afterwards covers the rest.
            const QStringList paths = StatusPageRig::pathsOf(*status.lists().unstagedFiles());
            return paths.contains(added.last()) && !paths.contains(removed);
        }));
        waitForSettled();
    }
};

// The heading's count shows a batch of edits once it has landed: one change a batch, not one an edit.
TEST_F(LongFileStatusViewTest, TheCountChangesOnceABatchOfEditsNotOnceAnEdit)
{
    ASSERT_TRUE(runUntil([&] { return status.lists().unstagedFiles()->count() == 80; }));
    waitForSettled();
    QQuickItem* count = rig.item(u"UnstagedCount"_s);
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(rig.text(u"UnstagedCount"_s), u"80"_s);
    // The item's type is defined in QML, so there is no C++ signal to name; the notify signal of
    // "text" is found through the meta object instead.
    const QMetaProperty text = count->metaObject()->property(count->metaObject()->indexOfProperty("text"));
    QSignalSpy changes(count, text.notifySignal());
    QSignalSpy batches(status.lists().unstagedFiles(), &ViewModels::StatusList::batchCompleted);

    // An assertion that fails inside the helper returns from the helper alone; this wrapper ends
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(editOutside({ u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s }, u"f101.txt"_s));

    // 80 files, three added and one removed: 82.
    EXPECT_EQ(rig.text(u"UnstagedCount"_s), u"82"_s);
    ASSERT_GE(batches.count(), 1);
    // The edits may arrive in one batch or be split over several, so the number is not fixed. The
    // text may change at most once a batch, and fewer times than the four edits.
    EXPECT_LE(changes.count(), batches.count());
    EXPECT_LT(changes.count(), 4);
}

TEST_F(LongFileStatusViewTest, AnEditOutsideKeepsTheRowsInViewAndTheSelection)
{
    ASSERT_TRUE(runUntil([&] { return status.lists().unstagedFiles()->count() == 80; }));
    QQuickItem& list = listOf(false);
    // Mode 1 is ListView.Center: row 40 of 80 goes to the middle, which leaves rows out of view on
    // both sides.
    QMetaObject::invokeMethod(&list, "positionViewAtIndex", Q_ARG(int, 40), Q_ARG(int, 1));
    rig.settle();
    const QStringList before = pathsInView();
    // Three rows make sure that the second one exists and has a neighbour on each side.
    ASSERT_GE(before.size(), 3);
    ASSERT_TRUE(press(false, before.at(1)));

    // All three edits sort above the rows in view: two rows come and one goes, so everything below
    // moves down by one row. The list has to scroll by the same amount, or the view would start
    // one row too early.
    ASSERT_NO_FATAL_FAILURE(editOutside({ u"a1.txt"_s, u"a2.txt"_s }, u"f101.txt"_s));

    EXPECT_EQ(pathsInView(), before);
    EXPECT_EQ(chosen(false), QStringList { before.at(1) });
}

class EmptyFileStatusViewTest : public FileStatusViewTest {
protected:
    EmptyFileStatusViewTest()
        : FileStatusViewTest(committedOnly())
    {
    }
    // One commit and no edits afterwards, so git has nothing to report for either list.
    static TestRepository committedOnly()
    {
        TestRepository folder;
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        return folder;
    }
};

TEST_F(EmptyFileStatusViewTest, ACleanRepositoryShowsBothEmptyStatesAndCountsOfZero)
{
    const QStringList texts = shownTexts(&rig.view());
    EXPECT_TRUE(texts.contains(u"No unstaged files"_s));
    EXPECT_TRUE(texts.contains(u"No staged files"_s));
    EXPECT_EQ(rig.text(u"UnstagedCount"_s), u"0"_s);
    EXPECT_EQ(rig.text(u"StagedCount"_s), u"0"_s);
    EXPECT_TRUE(texts.contains(u"Select a file to review"_s));
    EXPECT_FALSE(rig.item(u"UnstageButton"_s)->isEnabled());
    // The empty state is drawn at half strength; the tiny tolerance just allows for floating
    // point.
    EXPECT_NEAR(rig.item(u"UnstagedEmpty"_s)->opacity(), 0.5, 1e-9);
    // The tip of the disabled unstage button still shows under the pointer.
    QTest::mouseMove(&rig.window(), centreOf(*rig.item(u"UnstageButton"_s)));
    auto* tip = rig.view().findChild<QObject*>(u"UnstageButtonToolTip"_s);
    ASSERT_NE(tip, nullptr);
    // A tool tip may appear after a delay, so its visibility is awaited and not checked at once.
    EXPECT_TRUE(runUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), u"Remove selected whole files from the index; keep working files"_s);
}

} // namespace
} // namespace Orvo::Tests
