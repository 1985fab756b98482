// The commit composer and the discard question in the whole window of a composed run, driven by real keys and
// clicks: Ctrl+K from another section puts the caret in the composer's message, Ctrl+Enter commits what was typed,
// and the unstaged panel's discard button opens the window's discard question, whose "Discard" deletes the file.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// One commit, a staged change of it and an untracked note.
TestRepository windowFixture()
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    // The change of a.txt is staged in full, so this note is the one unstaged row, which the
    // discard test relies on.
    folder.write(u"docs/notes.txt"_s, "note\n");
    return folder;
}

class CommitWindowTest : public ::testing::Test {
protected:
    // The constructor body runs with both members built. No call here opens the repository: its
    // root is remembered before the composition is shown, and the wait then expects it open and
    // idle. A failure throws because GoogleTest's ASSERT macros can't be used in a constructor.
    CommitWindowTest()
    {
        rig.remember(folder.root());
        rig.composition->show();
        if (!runUntil(
                [this] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }))
            throw std::runtime_error("the repository did not open");
        settleWindow(window());
    }

    QQuickWindow& window() const { return rig.window().window(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        pressKey(window(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // Keys go to whichever item holds the focus, so wait for the focus before calling this. Only
    // Latin-1 text survives the conversion.
    void type(const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(&window(), character.toLatin1());
        QCoreApplication::processEvents();
    }
    QString focusedName() const
    {
        // Without a focused item the name is empty, so a wait for a name simply keeps polling.
        const QQuickItem* focused = window().activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    // Declared before the rig, so the repository is on disk before the window exists and outlives
    // it on teardown.
    TestRepository folder = windowFixture();
    ShellWindowRig rig;
};

TEST_F(CommitWindowTest, CtrlKFromHistoryPutsTheCaretInTheMessageAndCtrlEnterCommitsIt)
{
    // Leaves the file status section first, so that Ctrl+K has to switch sections as well as move
    // the focus.
    press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::History; }));

    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return focusedName() == u"CommitMessageEditor"_s; }));
    EXPECT_EQ(rig.shell().navigator()->section(), Domain::WorkspaceSection::FileStatus);
    type(u"Fix parser"_s);
    press(Qt::Key_Return, Qt::ControlModifier);
    // Not writing is also true before the commit starts; the staged list, which holds a.txt until
    // then, keeps the wait from ending early.
    ASSERT_TRUE(runUntil([&] {
        return !rig.shell().repository()->isWriting() && rig.shell().fileStatusPage().fileStatus->stagedEmpty();
    }));
    settleWindow(window());

    // A commit object is header lines, a blank line, then the message: the first "\n\n" ends the
    // headers, and adding 2 skips both newlines. The exact comparison would also catch an added
    // final newline.
    const QByteArray commit = folder.git({ u"cat-file"_s, u"commit"_s, u"HEAD"_s }).standardOutput;
    EXPECT_EQ(commit.mid(commit.indexOf("\n\n") + 2), "Fix parser");
    EXPECT_EQ(rig.item(u"CommitMessageEditor"_s)->property("text").toString(), QString());
}

TEST_F(CommitWindowTest, TheDiscardButtonAsksInTheWindowAndDiscardDeletesTheUntrackedFile)
{
    ViewModels::FileStatusViewModel& lists = *rig.shell().fileStatusPage().fileStatus;
    const ViewModels::StatusList& unstaged = *lists.unstagedFiles();
    // Fatal, since front() below needs a row.
    ASSERT_EQ(unstaged.rows().size(), 1);
    lists.selection()->setSelectedUnstaged(unstaged.rows().front());
    settleWindow(window());
    EXPECT_FALSE(rig.item(u"DiscardOverlay"_s)->isVisible());

    ASSERT_TRUE(rig.click(u"DiscardButton"_s));
    settleWindow(window());

    ASSERT_TRUE(rig.item(u"DiscardOverlay"_s)->isVisible());
    const QQuickItem* overlay = rig.item(u"DiscardOverlay"_s);
    EXPECT_EQ(findItem(const_cast<QQuickItem*>(overlay), u"TitleText"_s)->property("text").toString(),
        u"Delete untracked file?"_s);
    ASSERT_TRUE(runUntil([&] { return focusedName() == u"CancelDiscardButton"_s; }));
    ASSERT_TRUE(click(findItem(const_cast<QQuickItem*>(overlay), u"ConfirmDiscardButton"_s), u"Discard"_s));
    // The overlay pointer is read again here, after the click, to see the question close once the
    // write is over.
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isWriting() && !overlay->isVisible(); }));

    EXPECT_FALSE(QFileInfo::exists(folder.path(u"docs/notes.txt"_s)));
    // Discarding the note must leave the staged change of a.txt in the index.
    EXPECT_EQ(folder.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), u"a.txt"_s);
}

} // namespace
} // namespace Orvo::Tests
