// The file status page in the whole window, composed as a run composes it, over a repository with changes: the
// sidebar's entry and Ctrl+1 bring it back with the keyboard in the unstaged list, the list's keys work from there,
// and Escape over an open row menu closes the menu alone.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Status/RowSelection.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Both files are committed before they are rewritten, so git sees two tracked files with changes
// and the unstaged list gets exactly two rows, the count that opened() waits for.
TestRepository changedRepository()
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.write(u"b.txt"_s, "b\n");
    folder.commitAll(u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.write(u"b.txt"_s, "b2\n");
    return folder;
}

class FileStatusWindowTest : public ::testing::Test {
protected:
    // Showing the window does not mean the repository has been read, so each test starts with
    // ASSERT_TRUE(opened()) before it sends keys or clicks.
    FileStatusWindowTest()
    {
        rig.remember(folder.root());
        rig.composition->show();
    }
    // Polls until the repository is there, idle, and both changed files are listed. The item is
    // tested before its count is read, because the list may not exist on the first rounds.
    bool opened() const
    {
        return runUntil([&] {
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                && rig.item(u"UnstagedList"_s) && rig.item(u"UnstagedList"_s)->property("count").toInt() == 2;
        });
    }
    QQuickWindow& window() const { return rig.window().window(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    // Polls, since focus can arrive after the key that asked for it. On a timeout the message
    // gives the class and object name of the item that holds the focus instead, or "nothing" when
    // none does.
    testing::AssertionResult focusIn(const QString& name) const
    {
        if (runUntil([&] { return rig.item(name) && rig.item(name)->hasActiveFocus(); }))
            return testing::AssertionSuccess();
        QQuickItem* focused = window().activeFocusItem();
        return testing::AssertionFailure()
            << "the focus is on " << (focused ? focused->metaObject()->className() : "nothing") << " "
            << (focused ? focused->objectName().toStdString() : std::string());
    }
    // The paths of the selected rows in the order rows() gives them, which the tests compare as
    // well. The list must already exist, so call this only after opened() has succeeded.
    QStringList chosen() const
    {
        QStringList paths;
        const auto* rows = qobject_cast<ViewModels::RowSelection*>(
            rig.item(u"UnstagedList"_s)->property("selectedItems").value<QObject*>());
        for (const ViewModels::StatusRow& row : rows->rows())
            paths.append(row.pathText());
        return paths;
    }

    // Declared before rig, so the repository exists when the constructor hands over its root and
    // is destroyed only after the window that shows it.
    TestRepository folder = changedRepository();
    ShellWindowRig rig;
};

TEST_F(FileStatusWindowTest, CtrlOneBringsBackTheFileStatusPageWithTheKeyboardInTheUnstagedList)
{
    ASSERT_TRUE(opened());
    // Leaves the page first and waits until it is hidden; otherwise the visibility check after
    // Ctrl+1 could pass on the page that was open from the start.
    press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return !rig.item(u"Workspace"_s)->isVisible(); }));

    press(Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return rig.item(u"Workspace"_s)->isVisible(); }));
    ASSERT_TRUE(focusIn(u"UnstagedList"_s));
    // No click comes before this, so the key works only if Ctrl+1 really moved the focus. Down
    // selects a.txt, Shift+Down extends the selection to b.txt, and the button then counts two
    // files.
    press(Qt::Key_Down);
    EXPECT_EQ(chosen(), QStringList { u"a.txt"_s });
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    EXPECT_EQ(rig.item(u"StageButton"_s)->property("text").toString(), u"Stage 2 files"_s);
}

TEST_F(FileStatusWindowTest, TheSidebarsFileStatusEntryShowsThePage)
{
    ASSERT_TRUE(opened());
    ASSERT_TRUE(rig.click(u"HistoryButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rig.item(u"Workspace"_s)->isVisible(); }));
    ASSERT_TRUE(rig.click(u"FileStatusButton"_s));
    EXPECT_TRUE(runUntil([&] { return rig.item(u"Workspace"_s)->isVisible(); }));
    EXPECT_TRUE(rig.item(u"UnstagedList"_s)->isVisible());
}

TEST_F(FileStatusWindowTest, EscapeOverAnOpenRowMenuClosesOnlyTheMenu)
{
    ASSERT_TRUE(opened());
    press(Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(focusIn(u"UnstagedList"_s));
    press(Qt::Key_Down);
    press(Qt::Key_Menu);
    QObject* menu = rig.item(u"Workspace"_s)->findChild<QObject*>(u"UnstagedRowMenu"_s);
    ASSERT_NE(menu, nullptr);
    // Escape is sent only once the menu reports itself opened, so that the key meets an open menu.
    ASSERT_TRUE(runUntil([&] { return menu->property("opened").toBool(); }));

    press(Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return !menu->property("opened").toBool(); }));
    // The rest must be as it was before the menu: focus in the list, a.txt still selected, the
    // repository open and the page showing.
    EXPECT_TRUE(focusIn(u"UnstagedList"_s));
    EXPECT_EQ(chosen(), QStringList { u"a.txt"_s });
    EXPECT_TRUE(rig.shell().repository()->hasRepository());
    EXPECT_TRUE(rig.item(u"Workspace"_s)->isVisible());
}

} // namespace
} // namespace Orvo::Tests
