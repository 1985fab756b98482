// The conflict detail panel alone over the real view models of a merge git left stopped on conflicts, driven by
// real clicks: the hint while nothing is chosen, a file resolved by the user's own edit brought back only after the
// in-place question (and kept when the user says so), a file resolved by a side brought back at once, and the chosen
// file's lines with their numbers; a file one side deleted says what each side keeps.

#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

std::optional<ViewModels::ResolvedRow> resolvedRow(const MergeRig& merge, const QString& path)
{
    for (const ViewModels::ResolvedRow& row : merge.resolution().resolved())
        if (row.pathText() == path)
            return row;
    return std::nullopt;
}

bool quiet(MergeRig& merge)
{
    return runUntil([&] { return !merge.repository().isWriting() && !merge.conflict().document()->isBusy(); });
}

// A repository whose merge git left stopped on conflicts.
struct ConflictedFolder {
    TestRepository folder;
    ConflictedFolder() { conflictingMerge(folder); }
};

// The conflict detail panel alone, in an 800 × 600 window, over the conflicted merge's view models.
class ConflictDetailPanelTest : public ::testing::Test, protected ConflictedFolder {
protected:
    MergeRig merge { folder };
    ViewModels::ResolutionViewModel& resolution = merge.resolution();
    ViewRig rig { u"ConflictDetailPanel"_s, { { u"page"_s, QVariant::fromValue(merge.shell.shell->conflictsPage()) } },
        QSize(800, 600) };

    // a.txt settled by hand and marked as resolved with the panel's button.
    void resolveAByHand()
    {
        folder.write(u"a.txt"_s, "settled by hand\n");
        merge.refresh();
        resolution.setSelectedConflict(resolution.conflicts().at(0));
        ASSERT_TRUE(quiet(merge));
        rig.settle();
        ASSERT_TRUE(rig.click(u"StageResolutionButton"_s));
        ASSERT_TRUE(runUntil([&] { return resolvedRow(merge, u"a.txt"_s).has_value(); }));
        ASSERT_TRUE(quiet(merge));
    }
};

TEST_F(ConflictDetailPanelTest, ReopensASideAtOnceButAsksBeforeTheUsersOwnEdit)
{
    rig.settle();

    // Nothing chosen: the hint, and no bar of either kind.
    resolution.setSelectedConflict(std::nullopt);
    rig.settle();
    EXPECT_TRUE(rig.item(u"ConflictEmptyState"_s)->isVisible());
    EXPECT_EQ(shownTexts(rig.item(u"ConflictEmptyState"_s)),
        (QStringList { u"Select a file to review"_s,
            u"Choose a conflict to resolve it, or a decided file to see its change."_s }));
    EXPECT_FALSE(rig.item(u"ConflictActionBar"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ResolvedActionBar"_s)->isVisible());
    EXPECT_EQ(rig.text(u"MergeDetailTitle"_s), QString());

    // a.txt settled by hand and marked as resolved; b.txt by its other side.
    ASSERT_NO_FATAL_FAILURE(resolveAByHand());
    rig.settle();
    ASSERT_TRUE(rig.click(u"UseOtherButton"_s));
    ASSERT_TRUE(runUntil([&] { return merge.conflictPaths().isEmpty(); }));
    ASSERT_TRUE(quiet(merge));

    resolution.setSelectedResolved(resolvedRow(merge, u"a.txt"_s));
    rig.settle();
    EXPECT_EQ(rig.text(u"ResolvedTitle"_s), resolvedRow(merge, u"a.txt"_s)->title());
    ASSERT_TRUE(rig.click(u"ReopenConflictButton"_s));
    ASSERT_TRUE(runUntil([&] { return resolution.reopen()->isOpen(); }));
    rig.settle();
    EXPECT_TRUE(rig.item(u"ReopenConfirmation"_s)->isVisible());
    ASSERT_TRUE(rig.click(u"KeepEditButton"_s));
    rig.settle();
    EXPECT_FALSE(rig.item(u"ReopenConfirmation"_s)->isVisible());
    EXPECT_EQ(folder.read(u"a.txt"_s), "settled by hand\n");
    EXPECT_EQ(merge.resolvedPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));

    resolution.setSelectedResolved(resolvedRow(merge, u"b.txt"_s));
    rig.settle();
    ASSERT_TRUE(rig.click(u"ReopenConflictButton"_s));
    ASSERT_TRUE(runUntil([&] { return merge.conflictPaths() == QStringList { u"b.txt"_s }; }));
    ASSERT_TRUE(quiet(merge));
    rig.settle();
    EXPECT_FALSE(rig.item(u"ReopenConfirmation"_s)->isVisible());
    EXPECT_TRUE(folder.read(u"b.txt"_s).startsWith("<<<<<<<"));
}

// The panel makes a resolved file's staged change and the reopen question the first time they show, and keeps them:
// most files are never resolved in the window, and fewer still brought back.
TEST_F(ConflictDetailPanelTest, MakesTheResolvedChangeAndTheReopenQuestionWhenTheyFirstShowAndKeepsThem)
{
    rig.settle();
    EXPECT_EQ(rig.item(u"ResolvedChange"_s), nullptr);
    EXPECT_EQ(rig.item(u"ConflictDiffView"_s), nullptr);
    EXPECT_EQ(rig.item(u"ReopenConfirmation"_s), nullptr);

    ASSERT_NO_FATAL_FAILURE(resolveAByHand());
    resolution.setSelectedResolved(resolvedRow(merge, u"a.txt"_s));
    rig.settle();
    QQuickItem* change = rig.item(u"ResolvedChange"_s);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->isVisible());
    EXPECT_NE(rig.item(u"ConflictDiffView"_s), nullptr);
    EXPECT_EQ(rig.item(u"ReopenConfirmation"_s), nullptr);

    ASSERT_TRUE(rig.click(u"ReopenConflictButton"_s));
    ASSERT_TRUE(runUntil([&] { return resolution.reopen()->isOpen(); }));
    rig.settle();
    QQuickItem* question = rig.item(u"ReopenConfirmation"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_GT(question->width(), 0);
    EXPECT_GT(question->height(), 0);
    ASSERT_TRUE(rig.click(u"KeepEditButton"_s));
    rig.settle();
    EXPECT_EQ(rig.item(u"ReopenConfirmation"_s), question);
    EXPECT_FALSE(question->isVisible());

    resolution.setSelectedConflict(resolution.conflicts().at(0));
    rig.settle();
    EXPECT_EQ(rig.item(u"ResolvedChange"_s), change);
    EXPECT_FALSE(change->isVisible());
}

// The chosen file's parts show their lines numbered as in the file: the context both sides agree on, and each side's
// lines of a block in its card as that side's file has them, no marker line counted.
TEST_F(ConflictDetailPanelTest, TheChosenFilesLinesShowTheirNumbersAndTexts)
{
    resolution.setSelectedConflict(resolution.conflicts().at(0));
    ASSERT_TRUE(quiet(merge));
    ASSERT_TRUE(runUntil([&] { return !rig.items(u"ConflictLine"_s).isEmpty(); }));
    rig.settle();
    QStringList lines;
    for (QQuickItem* line : rig.items(u"ConflictLine"_s))
        lines.append(findItem(line, u"LineNumber"_s)->property("text").toString() + u' '
            + findItem(line, u"LineText"_s)->property("text").toString());
    // Both sides change the first and the last of seven lines.
    for (const QString& line : { u"1 ONE"_s, u"1 uno"_s, u"2 two"_s, u"6 six"_s, u"7 SEVEN"_s, u"7 siete"_s })
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << lines.join(u" | "_s).toStdString();
}

// A file one side deleted has no parts to cut: the panel says above them what each side's button keeps.
TEST(ConflictDetailPanelDeletionTest, SaysWhatEachSideKeepsAboveTheParts)
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    folder.git({ u"rm"_s, u"-q"_s, u"a.txt"_s });
    folder.commitAll(u"Feature deletes"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    folder.write(u"a.txt"_s, "a main\n");
    folder.commitAll(u"Main changes"_s);
    folder.tryGit({ u"merge"_s, u"feature"_s });
    MergeRig merge { folder };
    ViewRig rig { u"ConflictDetailPanel"_s, { { u"page"_s, QVariant::fromValue(merge.shell.shell->conflictsPage()) } },
        QSize(800, 600) };

    ASSERT_EQ(merge.conflictPaths(), QStringList { u"a.txt"_s });
    merge.resolution().setSelectedConflict(merge.resolution().conflicts().at(0));
    ASSERT_TRUE(quiet(merge));
    rig.settle();
    const QList<QQuickItem*> messages = rig.items(u"ConflictViewMessage"_s);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front()->isVisible());
    EXPECT_EQ(messages.front()->property("text").toString(),
        u"Use mine to keep the version from main, or Use theirs to delete the file, as feature did."_s);
}

} // namespace
} // namespace Orvo::Tests
