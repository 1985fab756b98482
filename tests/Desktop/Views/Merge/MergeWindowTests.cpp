// The whole window over a merge git left stopped on conflicts outside Orvo: it opens on the merge page, whose
// banner leads back to the file status page, and the sidebar's merge entry with its count leads to it again.

#include "Desktop/Views/ShellWindowRig.h"
#include "ViewModels/Merge/MergeRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

TEST(MergeWindow, OpensOnTheMergePageAndTheSidebarEntryLeadsBackToIt)
{
    TestRepository repository;
    conflictingMerge(repository);
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(
        runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }));
    ASSERT_TRUE(runUntil([&] { return rig.shell().showsMerge(); }));
    settleWindow(rig.window().window());

    ASSERT_NE(rig.item(u"MergeView"_s), nullptr);
    EXPECT_TRUE(rig.item(u"MergeView"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"Workspace"_s)->isVisible());
    // The sidebar's merge entry; the tool bar's merge button, which opens the merge dialog, shares its name.
    QQuickItem* const entry = findItem(rig.item(u"Sidebar"_s), u"MergeButton"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(rig.item(u"MergeConflictCount"_s)->property("text").toString(), u"2"_s);
    EXPECT_EQ(rig.item(u"ConflictCount"_s)->property("text").toString(), u"2"_s);

    ASSERT_TRUE(rig.click(u"ReviewStagedButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().showsFileStatus(); }));
    settleWindow(rig.window().window());
    EXPECT_TRUE(rig.item(u"Workspace"_s)->isVisible());
    EXPECT_EQ(rig.item(u"MergeView"_s), nullptr);

    ASSERT_TRUE(click(entry, u"MergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shell().showsMerge(); }));
    settleWindow(rig.window().window());
    ASSERT_NE(rig.item(u"MergeView"_s), nullptr);
    EXPECT_TRUE(rig.item(u"MergeView"_s)->isVisible());
}

} // namespace
} // namespace Orvo::Tests
