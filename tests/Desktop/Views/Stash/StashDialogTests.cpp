// The stash and drop-stash dialogs in the composed window, offscreen, driven by real keys and clicks: Ctrl+Shift+K
// and the tool bar's Stash button open the stash dialog, Escape closes it, a message git cannot take keeps Create
// and Enter inert, and Enter stashes a good one; the drop question starts on Cancel and drops on its button.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Opens a repository on main with one commit and one uncommitted change. The folder is declared
// before the rig, so it is destroyed after the window that uses it.
class StashDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The branch is named outright because the expected texts contain "main", whatever git's
        // default branch is.
        folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        // Left uncommitted, so that there is something to stash.
        folder.write(u"a.txt"_s, "changed\n");
        rig.remember(folder.root());
        rig.composition->show();
        // The stash view model is fetched anew in each poll and tested for null before its command
        // is asked. If this wait fails, the test body is not run.
        ASSERT_TRUE(runUntil([&] {
            ViewModels::StashViewModel* stash = rig.shell().stash();
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy() && stash
                && stash->openStashCommand()->canExecute();
        }));
        rig.window().window().requestActivate();
    }

    QQuickWindow& window() const { return rig.window().window(); }
    bool isOpen(const QString& overlay) const { return rig.item(overlay)->property("isOpen").toBool(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    // Each character is sent as one Latin-1 byte, so only Latin-1 text can be typed here.
    void type(const QString& text) const
    {
        for (const QChar c : text)
            QTest::keyClick(&window(), c.toLatin1());
    }
    // Asks git and not the view model. Each stash gives one line, such as "On main: only"; without
    // stashes the text is empty.
    QString stashes() const { return folder.git({ u"stash"_s, u"list"_s, u"--format=%gs"_s }).text(); }

    TestRepository folder;
    ShellWindowRig rig;
};

TEST_F(StashDialogTest, EscapeClosesAndEnterStashesOnlyAMessageGitCanTake)
{
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(runUntil([&] { return isOpen(u"StashOverlay"_s); }));
    QQuickItem* editor = rig.item(u"StashMessageEditor"_s);
    ASSERT_TRUE(runUntil([&] { return editor->hasActiveFocus(); }));
    EXPECT_EQ(
        rig.item(u"StashDefaultHint"_s)->property("text").toString(), u"Left empty, Git names it \"WIP on main\"."_s);
    press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"StashOverlay"_s); }));

    ASSERT_TRUE(rig.click(u"StashButton"_s));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"StashOverlay"_s) && editor->hasActiveFocus(); }));
    // A message that begins with a dash is the kind that is refused.
    type(u"-p"_s);
    QQuickItem* create = rig.item(u"CreateStashButton"_s);
    ASSERT_TRUE(runUntil([&] { return !create->isEnabled(); }));
    press(Qt::Key_Return);
    // Nothing should happen, so there is no condition to wait for; the pause gives an unwanted
    // stash time to appear.
    QTest::qWait(50);
    EXPECT_TRUE(isOpen(u"StashOverlay"_s));
    EXPECT_EQ(stashes(), QString());

    // Home and Delete turn "-p" into "p" with the cursor in front, so typing "login " makes it
    // "login p".
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    type(u"login "_s);
    ASSERT_TRUE(runUntil([&] { return create->isEnabled(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"StashOverlay"_s); }));
    EXPECT_EQ(stashes(), u"On main: login p"_s);
    EXPECT_EQ(folder.read(u"a.txt"_s), "a\n");
}

TEST_F(StashDialogTest, TheDropQuestionStartsOnCancelAndDropsOnItsButton)
{
    // Made by git outside the shell, so the row appears only once the shell has noticed it.
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"only"_s });
    ViewModels::StashViewModel& stash = *rig.shell().stash();
    ASSERT_TRUE(runUntil([&] { return stash.rows().size() == 1; }));

    stash.requestDropCommand()->execute(QVariant::fromValue(stash.rows().front()));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"DropStashOverlay"_s); }));
    ASSERT_TRUE(runUntil([&] { return rig.item(u"CancelDropStashButton"_s)->hasActiveFocus(); }));
    // The newest stash has index 0, and its message is shown without the "On main: " that git puts
    // before it.
    EXPECT_EQ(rig.item(u"DropStashOverlay"_s)->property("subtitle").toString(), u"Remove stash@{0} · only"_s);
    press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"DropStashOverlay"_s); }));
    EXPECT_EQ(stashes(), u"On main: only"_s);

    // The row is taken from the list again, since Escape has ended the first question.
    stash.requestDropCommand()->execute(QVariant::fromValue(stash.rows().front()));
    ASSERT_TRUE(runUntil([&] { return isOpen(u"DropStashOverlay"_s); }));
    ASSERT_TRUE(rig.click(u"ConfirmDropStashButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"DropStashOverlay"_s); }));
    EXPECT_EQ(stashes(), QString());
    ASSERT_TRUE(runUntil([&] { return !stash.hasStashes(); }));
}

TEST_F(StashDialogTest, StashInsteadOfDiscardingOpensTheStashDialog)
{
    ViewModels::FileStatusViewModel& lists = *rig.shell().workspace().fileStatus;
    // The change was never staged, so a.txt is in the list that false selects.
    ASSERT_TRUE(runUntil([&] { return !lists.filesOf(false)->rows().isEmpty(); }));
    lists.selection()->selectionOf(false)->set(lists.filesOf(false)->rows());
    rig.shell().discard()->discardSelectedCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return isOpen(u"DiscardOverlay"_s); }));

    ASSERT_TRUE(rig.click(u"StashInsteadButton"_s));
    // Both overlays are tested in one poll: the question must be gone and the stash dialog open at
    // the same time.
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"DiscardOverlay"_s) && isOpen(u"StashOverlay"_s); }));
    ASSERT_TRUE(rig.click(u"CreateStashButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(u"StashOverlay"_s); }));
    // No message was typed, so git names the stash itself: "WIP on main: ", the short hash and the
    // commit's subject, "First".
    EXPECT_EQ(
        stashes(), u"WIP on main: "_s + folder.git({ u"rev-parse"_s, u"--short"_s, u"HEAD"_s }).text() + u" First"_s);
    EXPECT_EQ(folder.read(u"a.txt"_s), "a\n");
}

} // namespace
} // namespace Orvo::Tests
