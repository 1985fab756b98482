// The conflict files panel alone over the real conflict list of a repository git left stopped on conflicts, driven
// by real clicks: both lists with their counts and rows, one selection across them, the empty line, and the
// unresolved list's height limit.

#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

// Gathers the text of one named part from each visible row, in the order the rig returns the rows.
// Rows that exist but are hidden are left out, so an expected list covers only what the user sees.
// Each visible row must contain the part, because the found item is dereferenced at once.
QStringList rowTexts(const ViewRig& rig, const QString& row, const QString& part)
{
    QStringList texts;
    for (QQuickItem* item : rig.items(row))
        if (item->isVisible())
            texts.append(findItem(item, part)->property("text").toString());
    return texts;
}

TEST(ConflictFilesPanelTest, ListsBothKindsOfFilesAndKeepsOneSelectionAcrossThem)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    ViewModels::ResolutionViewModel& resolution = merge.resolution();
    // The rig is declared after the folder and the merge, so it is destroyed first and the panel
    // is gone before the view model it holds a pointer to.
    ViewRig rig(
        u"ConflictFilesPanel"_s, { { u"resolution"_s, QVariant::fromValue<QObject*>(&resolution) } }, QSize(360, 500));
    rig.settle();

    EXPECT_EQ(rig.text(u"ConflictCount"_s), u"2"_s);
    EXPECT_EQ(rig.text(u"ResolvedCount"_s), u"0"_s);
    EXPECT_EQ(rowTexts(rig, u"ConflictRow"_s, u"ConflictPath"_s), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    EXPECT_EQ(rowTexts(rig, u"ConflictRow"_s, u"ConflictBlockCount"_s), (QStringList { u"2 blocks"_s, u"1 block"_s }));
    EXPECT_FALSE(rig.item(u"NoConflictsLeft"_s)->isVisible());

    // b.txt by its other side: it moves to the resolved list, a.txt stays selected.
    ASSERT_TRUE(Tests::click(rig.items(u"ConflictRow"_s).at(1), u"b.txt"_s));
    // The command below takes no path and acts on the selected conflict, so the click must have
    // selected b.txt or the wrong file would be resolved.
    ASSERT_EQ(merge.selectedConflictPath(), u"b.txt"_s);
    MergeRig::run(resolution.useOtherCommand());
    rig.settle();
    EXPECT_EQ(rig.text(u"ConflictCount"_s), u"1"_s);
    EXPECT_EQ(rig.text(u"ResolvedCount"_s), u"1"_s);
    EXPECT_EQ(rowTexts(rig, u"ResolvedRow"_s, u"ResolvedPath"_s), QStringList { u"b.txt"_s });
    EXPECT_EQ(rowTexts(rig, u"ResolvedRow"_s, u"ResolvedTag"_s), QStringList { u"theirs"_s });

    ASSERT_TRUE(Tests::click(rig.items(u"ResolvedRow"_s).at(0), u"b.txt"_s));
    // Selecting in one list has to clear the other. The view model and the rows' highlight are
    // checked separately, since a row could stay highlighted after its selection is gone.
    EXPECT_FALSE(resolution.hasSelectedConflict());
    ASSERT_TRUE(resolution.selectedResolved());
    EXPECT_TRUE(rig.items(u"ResolvedRow"_s).at(0)->property("highlighted").toBool());
    EXPECT_FALSE(rig.items(u"ConflictRow"_s).at(0)->property("highlighted").toBool());

    ASSERT_TRUE(Tests::click(rig.items(u"ConflictRow"_s).at(0), u"a.txt"_s));
    EXPECT_EQ(merge.selectedConflictPath(), u"a.txt"_s);
    EXPECT_FALSE(resolution.hasSelectedResolved());
    EXPECT_FALSE(rig.items(u"ResolvedRow"_s).at(0)->property("highlighted").toBool());

    MergeRig::run(resolution.useYoursCommand());
    rig.settle();
    EXPECT_EQ(rig.text(u"ConflictCount"_s), u"0"_s);
    EXPECT_TRUE(rig.item(u"NoConflictsLeft"_s)->isVisible());
    EXPECT_EQ(rig.item(u"NoConflictsLeft"_s)->property("text").toString(), u"No conflicts left"_s);
}

TEST(ConflictFilesPanelTest, TheUnresolvedListTakesAtMostItsShareOfTheColumn)
{
    TestRepository folder;
    for (int file = 0; file < 60; ++file)
        folder.write(u"f%1.txt"_s.arg(file, 2, 10, QLatin1Char('0')), "base\n");
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    for (int file = 0; file < 60; ++file)
        folder.write(u"f%1.txt"_s.arg(file, 2, 10, QLatin1Char('0')), "feature\n");
    folder.commitAll(u"Feature"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    for (int file = 0; file < 60; ++file)
        folder.write(u"f%1.txt"_s.arg(file, 2, 10, QLatin1Char('0')), "main\n");
    // Main needs its own commit on the same line: without it git would fast-forward to feature and
    // leave no conflict.
    folder.commitAll(u"Main"_s);
    // Git reports failure when a merge stops on conflicts, which is the result wanted here, hence
    // tryGit.
    folder.tryGit({ u"merge"_s, u"feature"_s });
    MergeRig merge(folder);
    ASSERT_EQ(merge.resolution().conflicts().size(), 60);
    ViewRig rig(u"ConflictFilesPanel"_s, { { u"resolution"_s, QVariant::fromValue<QObject*>(&merge.resolution()) } },
        QSize(360, 1000));
    rig.settle();
    // 550 of the panel's 1000 is 55 percent. Sixty rows are there to need more than that, so the
    // height measured is the limit and not that of the rows.
    EXPECT_DOUBLE_EQ(rig.item(u"ConflictList"_s)->height(), 550);

    rig.window().resize(360, 60);
    rig.settle();
    // 55 percent of 60 would be just 33, so the expected 48 shows a lower bound taking over from
    // the share in a very low panel.
    EXPECT_DOUBLE_EQ(rig.item(u"ConflictList"_s)->height(), 48);
}

} // namespace
} // namespace Orvo::Tests
