// The edit-commits dialog alone in a window over the real view model of a real repository, driven by real keys and
// pointer moves: Alt+Up and Alt+Down move the chosen row and are taken even where nothing moves, dragging a row's
// grip walks it through the list, and both give the same plan; an action chosen in a row's box dims and strikes a
// dropped row, indents a folded one, and lifts the refusal that holds Edit commits back.

#include "Application/Rebase/RewriteModel.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Rewrite/CommitActionRig.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include <QFont>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::RewriteViewModel;

const QStringList fiveCommits { u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s };

class RewriteDialogTest : public testing::Test {
protected:
    RewriteDialogTest()
        : folder(commitsOnMain(fiveCommits))
        , picker(folder)
        , rig(u"RewriteDialog"_s, { { u"rewrite"_s, QVariant::fromValue(picker.features().dialogs.rewrite) } },
              QSize(760, 640))
    {
    }

    RewriteViewModel& rewrite() { return *picker.features().dialogs.rewrite; }
    // Opens the dialog from "One" and waits until the list has the keyboard.
    void open()
    {
        choose(picker, folder, commitNamed(folder, u"One"_s));
        PickerRig::run(rewrite().requestRewriteCommand());
        rig.settle();
        ASSERT_TRUE(runUntil([&] { return rig.item(u"RewriteRows"_s)->hasActiveFocus(); }));
    }
    // The row items of the list, by their place.
    QQuickItem* rowItem(int index) const
    {
        QQuickItem* list = rig.item(u"RewriteRows"_s);
        QQuickItem* found = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
        return found;
    }
    QQuickItem* partOf(int index, const QString& name) const { return findItem(rowItem(index), name); }
    QStringList plan()
    {
        QStringList subjects;
        for (const Domain::RewriteStep& step : picker.repository().rewrite().draft().steps())
            subjects.append(step.subject);
        return subjects;
    }
    QString selectedSubject() { return rewrite().selectedRow() ? rewrite().selectedRow()->subject() : QString(); }

    TestRepository folder;
    PickerRig picker;
    ViewRig rig;
};

TEST_F(RewriteDialogTest, TheKeyboardAndADragOfTheGripGiveTheSamePlan)
{
    open();
    const QStringList moved { u"One"_s, u"Four"_s, u"Two"_s, u"Three"_s, u"Five"_s };

    // Alt+Up on the first row moves nothing and is taken; Control+Alt+Up is left to the list.
    rig.press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(plan(), fiveCommits);
    EXPECT_EQ(selectedSubject(), u"One"_s);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    EXPECT_EQ(selectedSubject(), u"Four"_s);
    // The current row, and it alone, carries the mark.
    for (int index = 0; index < fiveCommits.size(); ++index) {
        QQuickItem* mark = partOf(index, u"RewriteRowMark"_s);
        ASSERT_NE(mark, nullptr) << "row " << index;
        EXPECT_EQ(mark->isVisible(), index == 3) << "row " << index;
    }
    rig.press(Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(plan(), fiveCommits);
    EXPECT_EQ(selectedSubject(), u"Three"_s);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Up, Qt::AltModifier);
    rig.press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(plan(), moved);
    EXPECT_EQ(selectedSubject(), u"Four"_s);
    const QStringList byKeyboard = plan();

    // The same move again from the start, by the pointer: the grip of "Four" dragged up over "Three", then "Two".
    rewrite().question()->cancel();
    open();
    EXPECT_EQ(plan(), fiveCommits);
    QQuickItem* grip = partOf(3, u"RewriteGrip"_s);
    ASSERT_TRUE(reachable(grip, u"RewriteGrip"_s));
    QQuickWindow& window = rig.window();
    QTest::mousePress(&window, Qt::LeftButton, {}, centreOf(*grip));
    EXPECT_EQ(selectedSubject(), u"Four"_s);
    const QPoint overTwo = centreOf(*rowItem(1));
    const QPoint overThree = centreOf(*rowItem(2));
    QTest::mouseMove(&window, QPoint(centreOf(*grip).x(), overThree.y()));
    EXPECT_EQ(rewrite().rows()->indexOf(rewrite().selectedRow()), 2);
    // Resting over the row's new place moves nothing more.
    QTest::mouseMove(&window, QPoint(centreOf(*grip).x(), overThree.y() + 1));
    EXPECT_EQ(rewrite().rows()->indexOf(rewrite().selectedRow()), 2);
    QTest::mouseMove(&window, QPoint(centreOf(*grip).x(), overTwo.y()));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(centreOf(*grip).x(), overTwo.y()));
    EXPECT_EQ(plan(), byKeyboard);
    EXPECT_EQ(selectedSubject(), u"Four"_s);

    // After the drag, a move of the pointer moves nothing; dragging above the list puts the row first.
    QTest::mouseMove(&window, overThree);
    EXPECT_EQ(plan(), byKeyboard);
    rig.settle();
    grip = partOf(1, u"RewriteGrip"_s);
    QTest::mousePress(&window, Qt::LeftButton, {}, centreOf(*grip));
    QTest::mouseMove(&window, QPoint(centreOf(*grip).x(), 1));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(centreOf(*grip).x(), 1));
    EXPECT_EQ(plan(), QStringList({ u"Four"_s, u"One"_s, u"Two"_s, u"Three"_s, u"Five"_s }));
    EXPECT_EQ(rewrite().refusal(), QString());
}

// A press on a row's subject chooses that row, and the keys then move it; a move button that can move the row shows
// its chevron whole in the text colour, one that cannot fades.
TEST_F(RewriteDialogTest, PressingARowsSubjectChoosesItAndTheMoveButtonsShowWhetherTheyMove)
{
    open();
    const auto shown = [&](const QString& name) {
        QQuickItem* button = rig.item(name);
        qreal opacity = 1;
        for (QQuickItem* item = findItem(button, u"MoveIcon"_s); item != nullptr; item = item->parentItem()) {
            opacity *= item->opacity();
            if (item == button)
                break;
        }
        return opacity;
    };
    const QVariant textColour = partOf(0, u"RewriteSubject"_s)->property("color");
    QQuickItem* downIcon = findItem(rig.item(u"MoveDownButton"_s), u"MoveIcon"_s);
    ASSERT_NE(downIcon, nullptr);
    EXPECT_DOUBLE_EQ(shown(u"MoveDownButton"_s), 1.0);
    EXPECT_EQ(downIcon->property("foreground"), textColour);
    EXPECT_LT(shown(u"MoveUpButton"_s), 0.5);

    ASSERT_TRUE(click(partOf(2, u"RewriteSubject"_s), u"RewriteSubject"_s));
    EXPECT_EQ(selectedSubject(), u"Three"_s);
    EXPECT_TRUE(rig.item(u"RewriteRows"_s)->hasActiveFocus());
    rig.press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(plan(), QStringList({ u"One"_s, u"Two"_s, u"Four"_s, u"Three"_s, u"Five"_s }));
    EXPECT_EQ(selectedSubject(), u"Three"_s);
    rig.settle();
    EXPECT_DOUBLE_EQ(shown(u"MoveUpButton"_s), 1.0);
    ASSERT_TRUE(click(rig.item(u"MoveUpButton"_s), u"MoveUpButton"_s));
    EXPECT_EQ(plan(), fiveCommits);
    EXPECT_EQ(selectedSubject(), u"Three"_s);
}

TEST_F(RewriteDialogTest, AnActionChosenInARowsBoxShowsOnTheRowAndLiftsTheRefusal)
{
    open();
    QQuickItem* start = rig.item(u"StartRewriteButton"_s);
    QQuickItem* refusal = rig.item(u"RewriteRefusal"_s);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(
        refusal->property("text").toString(), u"Nothing changes yet. Move a commit, or choose what happens to one."_s);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(rig.item(u"MoveUpButton"_s)->isEnabled());
    EXPECT_TRUE(rig.item(u"MoveDownButton"_s)->isEnabled());
    EXPECT_TRUE(rig.item(u"RewriteMessageHint"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"RewriteMessage"_s)->property("readOnly").toBool());
    const qreal height = rig.item(u"Card"_s)->height();

    // "Drop" for "Three", chosen in its box with the pointer.
    ASSERT_TRUE(click(partOf(2, u"RewriteAction"_s), u"RewriteAction"_s));
    QQuickItem* drop = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QQuickItem* choice : findItems(rig.window().contentItem(), u"RewriteChoice"_s))
            if (choice->isVisible() && choice->property("text").toString() == u"Drop"_s)
                drop = choice;
        return drop != nullptr && drop->height() > 0;
    }));
    ASSERT_TRUE(click(drop, u"Drop"_s));
    ASSERT_TRUE(runUntil([&] { return rewrite().rows()->rowAt(2)->isDropped(); }));
    rig.settle();
    EXPECT_FALSE(refusal->isVisible());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(rig.item(u"Card"_s)->height(), height);
    QQuickItem* subject = partOf(2, u"RewriteSubject"_s);
    EXPECT_DOUBLE_EQ(subject->opacity(), 0.45);
    EXPECT_TRUE(subject->property("font").value<QFont>().strikeOut());
    EXPECT_DOUBLE_EQ(partOf(2, u"RewriteAction"_s)->opacity(), 1.0);
    EXPECT_FALSE(partOf(1, u"RewriteSubject"_s)->property("font").value<QFont>().strikeOut());

    // A squash is indented under the commit it joins, and its group's message is editable.
    rewrite().rows()->rowAt(1)->setAction(Domain::RewriteAction::Squash);
    rig.settle();
    EXPECT_DOUBLE_EQ(partOf(1, u"RewriteRow"_s)->x() - partOf(0, u"RewriteRow"_s)->x(), 18.0);
    ASSERT_TRUE(click(partOf(1, u"RewriteSubject"_s), u"RewriteSubject"_s));
    EXPECT_EQ(selectedSubject(), u"Two"_s);
    rig.settle();
    EXPECT_FALSE(rig.item(u"RewriteMessage"_s)->property("readOnly").toBool());
    EXPECT_FALSE(rig.item(u"RewriteMessageHint"_s)->isVisible());
    EXPECT_EQ(rig.text(u"RewriteMessage"_s), u"One\n\nTwo"_s);
    rewrite().rows()->rowAt(1)->setAction(Domain::RewriteAction::Pick);
    rig.settle();
    EXPECT_DOUBLE_EQ(partOf(1, u"RewriteRow"_s)->x(), partOf(0, u"RewriteRow"_s)->x());
}

} // namespace
} // namespace Orvo::Tests
