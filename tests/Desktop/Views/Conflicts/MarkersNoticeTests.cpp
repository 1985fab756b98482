// The markers notice alone over the real conflict list of a repository git left stopped on conflicts, with a file
// staged while it still holds its markers: the strip's words in the operation's terms, its two links by real
// clicks, and no room taken while no file holds markers.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/CaseNames.h"
#include "ViewModels/Merge/MergeRig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

struct NoticeCase {
    std::string name;
    RepositoryState state;
    QString lead;
};

void PrintTo(const NoticeCase& noticeCase, std::ostream* out)
{
    *out << noticeCase.name;
}

class MarkersNoticeWords : public testing::TestWithParam<NoticeCase> { };

TEST_P(MarkersNoticeWords, NameTheFileAndItsLinksShowAndReopenIt)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, GetParam().state);
    folder.git({ u"add"_s, u"a.txt"_s });
    MergeRig merge(folder);
    ViewModels::ResolutionViewModel& resolution = merge.resolution();
    ViewRig rig(
        u"MarkersNotice"_s, { { u"resolution"_s, QVariant::fromValue<QObject*>(&resolution) } }, QSize(700, 200));
    rig.settle();

    ASSERT_TRUE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    EXPECT_EQ(rig.text(u"MarkersLead"_s), GetParam().lead);
    EXPECT_EQ(rig.text(u"MarkersText"_s), u"a.txt still contains <<<<<<< / >>>>>>> lines."_s);
    // Without conflicts the list selects the marked file itself; the link selects it again once the user left it.
    ASSERT_TRUE(resolution.selectedResolved());
    resolution.setSelectedResolved(std::nullopt);
    rig.settle();

    ASSERT_TRUE(rig.click(u"ShowMarkedFile"_s));
    ASSERT_TRUE(resolution.selectedResolved());
    EXPECT_EQ(resolution.selectedResolved()->pathText(), u"a.txt"_s);

    ASSERT_TRUE(rig.click(u"ReopenMarkedFile"_s));
    ASSERT_TRUE(runUntil([&] { return resolution.reopen()->isOpen() || resolution.hasConflicts(); }));
    if (resolution.reopen()->isOpen())
        finish(resolution.reopen()->confirmAsync());
    rig.settle();
    EXPECT_EQ(merge.conflictPaths(), QStringList { u"a.txt"_s });
    EXPECT_FALSE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    EXPECT_EQ(rig.view().implicitHeight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, MarkersNoticeWords,
    testing::Values(
        NoticeCase {
            .name = "merge", .state = RepositoryState::Merging, .lead = u"Finish would commit conflict markers."_s },
        NoticeCase { .name = "rebase",
            .state = RepositoryState::Rebasing,
            .lead = u"Continue would commit conflict markers."_s }),
    CaseName());

TEST(MarkersNoticeTest, WithoutMarkersTakesNoRoomAndItsLinksCannotBeReached)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig merge(folder);
    ViewRig rig(u"MarkersNotice"_s, { { u"resolution"_s, QVariant::fromValue<QObject*>(&merge.resolution()) } },
        QSize(700, 200));
    rig.settle();

    EXPECT_FALSE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    EXPECT_EQ(rig.view().implicitHeight(), 0);
    EXPECT_FALSE(rig.item(u"ShowMarkedFile"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"ReopenMarkedFile"_s)->isVisible());
}

} // namespace
} // namespace Orvo::Tests
