// The merge page alone over the real view models of a merge git left stopped on conflicts, driven by real clicks
// and keys: the banner, the blocks of the chosen file taken one by one through their cards, a file marked as
// resolved and the next one chosen, a whole file by its other side, the typed message kept across a refresh, and the
// merge commit the finish makes; the abort question kept and then confirmed; the alarm while a resolved file holds
// markers, with the sidebar's pill giving way to its check mark.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QColor>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

QVariantMap mergePageOf(const MergeRig& merge)
{
    return { { u"page"_s, QVariant::fromValue(merge.shell.shell->mergePage()) } };
}

// The cards of the shown file, in file order.
QList<QQuickItem*> cards(const ViewRig& rig)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* card : rig.items(u"ConflictCard"_s))
        if (card->isVisible())
            shown.append(card);
    return shown;
}

bool writesDone(MergeRig& merge)
{
    return runUntil([&] { return !merge.repository().isWriting() && !merge.conflict().document()->isBusy(); });
}

TEST(MergeViewTest, TakesBlocksAndSidesThenFinishesWithTheTypedMessage)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    ViewRig rig(u"MergeView"_s, mergePageOf(merge), QSize(1100, 800));
    rig.settle();

    EXPECT_EQ(rig.text(u"BannerTitle"_s), u"Merge in progress"_s);
    EXPECT_EQ(rig.text(u"BannerDirection"_s), u"feature → main"_s);
    EXPECT_EQ(rig.text(u"BannerRemaining"_s), u"2 of 2 files are still in conflict."_s);
    EXPECT_EQ(rig.text(u"BannerProgressText"_s), u"0 of 2 resolved"_s);
    EXPECT_FALSE(rig.item(u"FinishMergeButton"_s)->isEnabled());

    // a.txt is chosen first: its two blocks, each a card with this side's and the other side's lines.
    ASSERT_EQ(merge.selectedConflictPath(), u"a.txt"_s);
    merge.blocks();
    rig.settle();
    EXPECT_EQ(rig.text(u"MergeDetailTitle"_s), u"a.txt"_s);
    EXPECT_TRUE(rig.item(u"MarkResolvedReason"_s)->isVisible());
    QList<QQuickItem*> shown = cards(rig);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(findItem(shown.at(0), u"BlockTitle"_s)->property("text").toString(), u"Conflict 1 of 2"_s);
    EXPECT_EQ(findItem(shown.at(1), u"TakeOtherLink"_s)->property("text").toString(), u"Take theirs"_s);
    // Each line under the number it has in its side's file: both sides change the last of seven lines.
    EXPECT_EQ(shownTexts(findItem(shown.at(1), u"YoursLines"_s)), (QStringList { u"7"_s, u"SEVEN"_s }));
    EXPECT_EQ(shownTexts(findItem(shown.at(1), u"OtherLines"_s)), (QStringList { u"7"_s, u"siete"_s }));

    // The second card's link takes the other side into the second block only, keeping every other byte.
    ASSERT_TRUE(click(findItem(shown.at(1), u"TakeOtherLink"_s), u"TakeOtherLink"_s));
    ASSERT_TRUE(runUntil([&] { return folder.readIfThere(u"a.txt"_s).value_or("").endsWith("six\nsiete\n"); }));
    ASSERT_TRUE(writesDone(merge));
    ASSERT_TRUE(runUntil([&] { return merge.blocks().size() == 1; }));
    rig.settle();
    shown = cards(rig);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_TRUE(click(findItem(shown.at(0), u"TakeYoursLink"_s), u"TakeYoursLink"_s));
    ASSERT_TRUE(
        runUntil([&] { return folder.readIfThere(u"a.txt"_s) == "ONE\ntwo\nthree\nfour\nfive\nsix\nsiete\n"; }));
    ASSERT_TRUE(writesDone(merge));
    rig.settle();
    EXPECT_TRUE(cards(rig).isEmpty());
    EXPECT_FALSE(rig.item(u"MarkResolvedReason"_s)->isVisible());

    // Marked as resolved, it moves to the resolved list and b.txt is chosen next; b.txt takes its other side whole.
    ASSERT_TRUE(rig.click(u"StageResolutionButton"_s));
    ASSERT_TRUE(runUntil([&] { return merge.resolvedPaths() == QStringList { u"a.txt"_s }; }));
    ASSERT_TRUE(writesDone(merge));
    EXPECT_EQ(merge.selectedConflictPath(), u"b.txt"_s);
    rig.settle();
    EXPECT_EQ(rig.text(u"UseOtherButton"_s), u"Use theirs"_s);
    ASSERT_TRUE(rig.click(u"UseOtherButton"_s));
    ASSERT_TRUE(runUntil([&] { return merge.conflictPaths().isEmpty(); }));
    ASSERT_TRUE(writesDone(merge));
    rig.settle();
    EXPECT_EQ(rig.text(u"BannerRemaining"_s), u"All conflicts are resolved. Review the result and finish."_s);
    EXPECT_EQ(rig.text(u"BannerProgressText"_s), u"2 of 2 resolved"_s);

    // The message typed in the editor survives a refresh, and the finish commits the merge with it.
    ASSERT_TRUE(rig.click(u"MergeMessageEditor"_s));
    rig.press(Qt::Key_A, Qt::ControlModifier);
    for (const char typed : QByteArray("Merge feature by hand"))
        QTest::keyClick(&rig.window(), typed);
    rig.settle();
    EXPECT_EQ(merge.merge().message(), u"Merge feature by hand"_s);
    merge.refresh();
    rig.settle();
    EXPECT_EQ(rig.text(u"MergeMessageEditor"_s), u"Merge feature by hand"_s);
    ASSERT_TRUE(rig.click(u"FinishMergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return !merge.repository().hasMerge() && !merge.repository().isWriting(); }));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%B"_s }).text(), u"Merge feature by hand"_s);
    EXPECT_EQ(folder.git({ u"rev-list"_s, u"--count"_s, u"--merges"_s, u"HEAD"_s }).text(), u"1"_s);
    EXPECT_EQ(folder.git({ u"show"_s, u"HEAD:b.txt"_s }).standardOutput, "b feature\n");
}

// The abort question is made the first time it is asked, shows the page's words, and is kept when the user keeps the
// merge.
TEST(MergeViewTest, TheAbortQuestionIsMadeWhenFirstAskedAndKept)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    ViewRig rig(u"MergeView"_s, mergePageOf(merge), QSize(1100, 800));
    rig.settle();
    EXPECT_EQ(rig.item(u"AbortTitle"_s), nullptr);
    EXPECT_EQ(rig.item(u"ConfirmAbortMergeButton"_s), nullptr);

    ASSERT_TRUE(rig.click(u"RequestAbortMergeButton"_s));
    rig.settle();
    QQuickItem* title = rig.item(u"AbortTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(rig.text(u"AbortTitle"_s), u"Abort this merge?"_s);
    EXPECT_GT(title->width(), 0);
    ASSERT_TRUE(rig.click(u"KeepMergeButton"_s));
    rig.settle();
    EXPECT_EQ(rig.item(u"AbortTitle"_s), title);
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(rig.item(u"FinishMergeButton"_s)->isVisible());
}

TEST(MergeViewTest, AbortAsksInPlaceKeepsTheComposeBlockThenAborts)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    merge.merge().setMessage(u"Kept message"_s);
    ViewRig rig(u"MergeView"_s, mergePageOf(merge), QSize(1100, 800));
    rig.settle();

    ASSERT_TRUE(rig.click(u"RequestAbortMergeButton"_s));
    rig.settle();
    for (const QString& hidden :
        { u"MergeMessageEditor"_s, u"FinishMergeButton"_s, u"FinishHint"_s, u"MergeAuthorLine"_s })
        EXPECT_FALSE(rig.item(hidden)->isVisible()) << hidden.toStdString();
    EXPECT_EQ(rig.text(u"AbortTitle"_s), u"Abort this merge?"_s);
    EXPECT_FALSE(rig.item(u"AbortMessage"_s)->isVisible());
    ASSERT_TRUE(rig.click(u"KeepMergeButton"_s));
    rig.settle();
    EXPECT_TRUE(rig.item(u"MergeMessageEditor"_s)->isVisible());
    EXPECT_EQ(rig.text(u"MergeMessageEditor"_s), u"Kept message"_s);
    EXPECT_TRUE(folder.tryGit({ u"rev-parse"_s, u"-q"_s, u"--verify"_s, u"MERGE_HEAD"_s }).exitCode == 0);

    ASSERT_TRUE(rig.click(u"RequestAbortMergeButton"_s));
    ASSERT_TRUE(rig.click(u"ConfirmAbortMergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return !merge.repository().hasMerge() && !merge.repository().isWriting(); }));
    EXPECT_NE(folder.tryGit({ u"rev-parse"_s, u"-q"_s, u"--verify"_s, u"MERGE_HEAD"_s }).exitCode, 0);
    EXPECT_EQ(folder.read(u"b.txt"_s), "b main\n");
}

TEST(MergeViewTest, MarkersLeftRaiseTheAlarmAndThePillUntilTheFileIsClean)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, RepositoryState::Merging);
    folder.git({ u"add"_s, u"a.txt"_s });
    MergeRig merge(folder);
    ViewRig rig(u"MergeView"_s, mergePageOf(merge), QSize(1100, 800));
    ViewRig sidebar(u"OperationEntries"_s, { { u"shell"_s, QVariant::fromValue<QObject*>(merge.shell.shell.get()) } },
        QSize(260, 300));
    rig.settle();
    sidebar.settle();

    EXPECT_EQ(rig.item(u"Banner"_s)->property("color").value<QColor>(),
        rig.item(u"MergeMarkersNotice"_s)->property("color").value<QColor>());
    EXPECT_TRUE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"FinishMergeButton"_s)->isEnabled());
    ASSERT_TRUE(sidebar.item(u"MergeConflictCount"_s)->isVisible());
    EXPECT_EQ(sidebar.text(u"MergeConflictCount"_s), u"1"_s);
    EXPECT_FALSE(sidebar.item(u"MergeDoneMark"_s)->isVisible());

    folder.write(u"a.txt"_s, "settled\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    merge.refresh();
    rig.settle();
    sidebar.settle();
    EXPECT_FALSE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    EXPECT_NE(rig.item(u"Banner"_s)->property("color").value<QColor>(),
        rig.item(u"MergeMarkersNotice"_s)->property("color").value<QColor>());
    EXPECT_TRUE(rig.item(u"FinishMergeButton"_s)->isEnabled());
    EXPECT_FALSE(sidebar.item(u"MergeConflictCount"_s)->isVisible());
    EXPECT_TRUE(sidebar.item(u"MergeDoneMark"_s)->isVisible());
}

} // namespace
} // namespace Orvo::Tests
