// The reset, revert and cherry-pick dialogs alone in a window over real view models of a real repository, with real
// clicks and keys: the reset opens on Mixed whatever was chosen before, Hard gives its button the danger look and
// shows what is lost, a refusal hides the options and holds the button back; the cherry-pick's refusal for a commit
// already on the branch; the revert's focus on Cancel, so that Enter cancels.

#include "Desktop/Themes/StyleClass.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/CommitActionRig.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Reads the style classes attached to an item, in their stored order. An item with none attached
// gives an empty list, so comparing against the exact list also shows that no further class is
// set.
QStringList classesOf(QQuickItem* item)
{
    // Passing false asks only for an attached object that already exists; with true the lookup
    // would create one on the item it is inspecting.
    const auto* classes
        = qobject_cast<Desktop::StyleClass*>(qmlAttachedPropertiesObject<Desktop::StyleClass>(item, false));
    return classes != nullptr ? classes->names() : QStringList();
}

// Reads the state from the QML item rather than the view model, so the tests see what the option
// shows. A property that doesn't exist would read as false, since an invalid QVariant converts to
// false.
bool checked(const ViewRig& rig, const QString& name)
{
    return rig.item(name)->property("checked").toBool();
}

// One window serves three questions in turn: a reset to "One" that goes through all the options,
// the same question after Escape, and a refused one at the head. The later steps rely on the state
// the earlier ones leave behind.
TEST(ResetDialogTest, OpensOnMixedAndHardTakesTheDangerLookWithWhatIsLost)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s });
    folder.write(u"one.txt"_s, "changed\n");
    folder.write(u"two.txt"_s, "changed\n");
    PickerRig picker(folder);
    // The loss text expected below counts two files, so both edits have to be in the snapshot
    // before the question opens.
    PickerRig::waitFor([&] { return picker.repository().snapshot()->files.size() == 2; }, "the changed files");
    ViewModels::ResetViewModel& reset = *picker.features().dialogs.reset;
    ViewRig rig(u"ResetDialog"_s, { { u"reset"_s, QVariant::fromValue(&reset) } }, QSize(700, 560));
    choose(picker, folder, commitNamed(folder, u"One"_s));
    PickerRig::run(reset.requestResetCommand());
    rig.settle();
    // Focus arrives through the event loop, so it is waited for instead of read once.
    ASSERT_TRUE(runUntil([&] { return rig.item(u"CancelResetButton"_s)->hasActiveFocus(); }));
    EXPECT_TRUE(checked(rig, u"ResetMixedOption"_s));
    EXPECT_FALSE(rig.item(u"ResetLoss"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ResetRefusal"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ResetPushedWarning"_s)->isVisible());
    EXPECT_EQ(classesOf(rig.item(u"ConfirmResetButton"_s)), QStringList({ u"accent"_s }));

    ASSERT_TRUE(rig.click(u"ResetHardOption"_s));
    EXPECT_TRUE(reset.isHard());
    EXPECT_FALSE(checked(rig, u"ResetMixedOption"_s));
    // The view model has switched to Hard by the time the click returns; the window is settled
    // before the visibility of the loss text is read.
    rig.settle();
    EXPECT_TRUE(rig.item(u"ResetLoss"_s)->isVisible());
    EXPECT_EQ(
        rig.text(u"ResetLoss"_s), u"2 changed files lose their uncommitted changes for good. Untracked files stay."_s);
    // Hard adds "danger" after "accent" and does not replace it, and Soft below takes it away
    // again.
    EXPECT_EQ(classesOf(rig.item(u"ConfirmResetButton"_s)), QStringList({ u"accent"_s, u"danger"_s }));
    ASSERT_TRUE(rig.click(u"ResetSoftOption"_s));
    EXPECT_TRUE(reset.isSoft());
    rig.settle();
    EXPECT_FALSE(rig.item(u"ResetLoss"_s)->isVisible());
    EXPECT_EQ(classesOf(rig.item(u"ConfirmResetButton"_s)), QStringList({ u"accent"_s }));

    // Hard chosen, then cancelled with Escape: the next question opens on Mixed again.
    ASSERT_TRUE(rig.click(u"ResetHardOption"_s));
    rig.press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !reset.question()->isOpen(); }));
    PickerRig::run(reset.requestResetCommand());
    rig.settle();
    // Hard was the last option clicked before Escape, so a choice kept between questions would
    // show up here.
    EXPECT_TRUE(checked(rig, u"ResetMixedOption"_s));
    EXPECT_FALSE(checked(rig, u"ResetHardOption"_s));

    // A question about the commit the branch stands at is refused: no options, no Reset.
    choose(picker, folder, folder.head());
    PickerRig::run(reset.requestResetCommand());
    rig.settle();
    EXPECT_TRUE(rig.item(u"ResetRefusal"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ResetMixedOption"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ConfirmResetButton"_s)->isEnabled());
}

// Both dialogs share one repository of two commits: "One" is already on the branch, so picking it
// is refused, while "Two" at the head can be reverted.
TEST(CommitDialogsTest, TheCherryPickRefusalHoldsItsButtonBackAndTheRevertStartsOnCancel)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s });
    PickerRig picker(folder);
    ViewModels::CherryPickViewModel& cherryPick = *picker.features().dialogs.cherryPick;
    ViewModels::RevertViewModel& revert = *picker.features().dialogs.revert;
    {
        // The inner scope destroys this window before the revert's is built. The view models
        // belong to the picker, which is declared earlier and so outlives both windows.
        ViewRig rig(u"CherryPickDialog"_s, { { u"cherryPick"_s, QVariant::fromValue(&cherryPick) } }, QSize(700, 480));
        choose(picker, folder, commitNamed(folder, u"One"_s));
        PickerRig::run(cherryPick.requestCherryPickCommand());
        rig.settle();
        // With two commits, HEAD~1 is "One", and git itself supplies the abbreviated id the title
        // must contain.
        EXPECT_EQ(rig.view().property("title").toString(),
            u"Cherry-pick commit "_s + folder.git({ u"rev-parse"_s, u"--short=7"_s, u"HEAD~1"_s }).text() + u"?"_s);
        EXPECT_TRUE(rig.item(u"CherryPickRefusal"_s)->isVisible());
        EXPECT_FALSE(rig.item(u"ConfirmCherryPickButton"_s)->isEnabled());
        ASSERT_TRUE(rig.click(u"CancelCherryPickButton"_s));
        EXPECT_FALSE(cherryPick.question()->isOpen());
    }
    ViewRig rig(u"RevertDialog"_s, { { u"revert"_s, QVariant::fromValue(&revert) } }, QSize(700, 480));
    choose(picker, folder, folder.head());
    revert.requestRevertCommand()->execute();
    rig.settle();
    ASSERT_TRUE(runUntil([&] { return rig.item(u"CancelRevertButton"_s)->hasActiveFocus(); }));
    EXPECT_FALSE(rig.item(u"RevertRefusal"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"ConfirmRevertButton"_s)->isEnabled());
    EXPECT_EQ(rig.view().property("subtitle").toString(),
        u"A new commit on top of main undoes “Two”. The commit itself stays in the history."_s);
    // The question closes on cancel and on confirm alike, so the unchanged head is what shows that
    // Enter cancelled.
    const QString head = folder.head();
    rig.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !revert.question()->isOpen(); }));
    EXPECT_EQ(folder.head(), head);

    revert.requestRevertCommand()->execute();
    rig.settle();
    ASSERT_TRUE(rig.click(u"ConfirmRevertButton"_s));
    ASSERT_TRUE(runUntil([&] { return !revert.question()->isOpen(); }));
    // The log is read as soon as the question closes, so the new commit must exist by then. Its
    // subject is the one git gives a revert by default.
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Revert \"Two\""_s);
}

} // namespace
} // namespace Orvo::Tests
