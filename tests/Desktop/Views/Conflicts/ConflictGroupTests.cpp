// The unstaged files panel's conflict group over the real view models of a repository git left stopped on
// conflicts: shown above the list header only while files are conflicted, one row per file with its blocks, and
// the rows scrolling inside their height limit.

#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

// Unlike a filter on visible rows, this takes every row the rig finds, so a resolved file's row
// must be gone from the group, not merely hidden, for the lists below to match.
QStringList groupTexts(const ViewRig& rig, const QString& part)
{
    QStringList texts;
    for (QQuickItem* row : rig.items(u"ConflictGroupRow"_s))
        texts.append(findItem(row, part)->property("text").toString());
    return texts;
}

TEST(ConflictGroupTest, ListsTheConflictedFilesAboveTheListUntilTheyAreResolved)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    ViewRig rig(u"UnstagedFilesPanel"_s, { { u"page"_s, QVariant::fromValue(merge.shell.shell->fileStatusPage()) } },
        QSize(500, 600));
    rig.settle();

    ASSERT_TRUE(rig.item(u"ConflictGroup"_s)->isVisible());
    EXPECT_EQ(rig.text(u"ConflictGroupCount"_s), u"2"_s);
    EXPECT_EQ(groupTexts(rig, u"ConflictGroupPath"_s), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    EXPECT_EQ(groupTexts(rig, u"ConflictGroupBlocks"_s), (QStringList { u"2 blocks"_s, u"1 block"_s }));
    // The two items may have different parents, so their origins are mapped to scene coordinates
    // before their heights in the window are compared.
    EXPECT_LT(rig.item(u"ConflictGroup"_s)->mapToScene({}).y(), rig.item(u"UnstagedHeader"_s)->mapToScene({}).y());

    // Nothing is clicked before either command: the first run settles a.txt, and the second can
    // settle b.txt only if the selection has moved on to it by itself.
    MergeRig::run(merge.resolution().useYoursCommand());
    rig.settle();
    EXPECT_EQ(groupTexts(rig, u"ConflictGroupPath"_s), QStringList { u"b.txt"_s });
    MergeRig::run(merge.resolution().useYoursCommand());
    rig.settle();
    EXPECT_FALSE(rig.item(u"ConflictGroup"_s)->isVisible());
    // The header at the very top shows that the hidden group leaves no gap behind.
    EXPECT_DOUBLE_EQ(rig.item(u"UnstagedHeader"_s)->mapToScene({}).y(), 0);
}

TEST(ConflictGroupTest, ManyConflictsScrollInsideTheGroupsHeightLimit)
{
    TestRepository folder;
    // Rewrites the same files, f00.txt to f29.txt, on each call, so base, feature and main differ
    // in the one line of every file and all 30 conflict.
    const auto writeAll = [&](const QByteArray& content) {
        for (int file = 0; file < 30; ++file)
            folder.write(u"f%1.txt"_s.arg(file, 2, 10, QLatin1Char('0')), content);
    };
    writeAll("base\n");
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    writeAll("feature\n");
    folder.commitAll(u"Feature"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    writeAll("main\n");
    folder.commitAll(u"Main"_s);
    folder.tryGit({ u"merge"_s, u"feature"_s });
    MergeRig merge(folder);
    ViewRig rig(u"UnstagedFilesPanel"_s, { { u"page"_s, QVariant::fromValue(merge.shell.shell->fileStatusPage()) } },
        QSize(500, 700));
    rig.settle();

    EXPECT_EQ(rig.text(u"ConflictGroupCount"_s), u"30"_s);
    EXPECT_DOUBLE_EQ(rig.item(u"ConflictRowsScroller"_s)->height(), 180);
    // The rows together are taller than the 180 their scroller gets, which proves that the limit
    // cuts them off and that 180 is not simply their natural height.
    EXPECT_GT(rig.item(u"ConflictRows"_s)->height(), 180);
}

} // namespace
} // namespace Orvo::Tests
