/*
 * Pins down how page records compare and how they print. The pages are plain aggregates built with
 * designated initializers, so members left out stay null. Comparison looks through the shared
 * conflicts page to its members but takes the navigator by address, and the text form likewise
 * expands the conflicts page in place.
 */
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/FileStatusPage.h"
#include "ViewModels/Shell/MergePage.h"
#include "ViewModels/Shell/PickPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::ConflictsPage;
using ViewModels::MergePage;
using ViewModels::Navigator;
using ViewModels::PickPage;

TEST(PageRecordsTest, PagesCompareTheirObjectsByIdentityAndTheSharedConflictsPageByItsMembers)
{
    Navigator navigator;
    Navigator another;
    const auto conflicts = std::make_shared<const ConflictsPage>(ConflictsPage { .navigator = &navigator });
    // A separate allocation with equal members: comparing the shared pointers themselves would
    // call it different from the first.
    const auto sameConflicts = std::make_shared<const ConflictsPage>(ConflictsPage { .navigator = &navigator });
    const auto otherConflicts = std::make_shared<const ConflictsPage>(ConflictsPage { .navigator = &another });

    const PickPage page { .conflicts = conflicts, .navigator = &navigator };

    EXPECT_EQ(page, (PickPage { .conflicts = sameConflicts, .navigator = &navigator }));
    EXPECT_NE(page, (PickPage { .conflicts = otherConflicts, .navigator = &navigator }));
    EXPECT_NE(page, (PickPage { .conflicts = conflicts, .navigator = &another }));
    // One null conflicts page against a set one must differ, without the null being followed.
    EXPECT_NE(page, (PickPage { .conflicts = nullptr, .navigator = &navigator }));
    // Two null conflicts pages count as equal.
    EXPECT_EQ((MergePage {}), (MergePage {}));
}

TEST(PageRecordsTest, TheTextFormNamesEachMembersTypeOrNull)
{
    Navigator navigator;
    const MergePage page { .conflicts
        = std::make_shared<const ConflictsPage>(ConflictsPage { .navigator = &navigator }),
        .navigator = &navigator };

    // The nested page is written out member by member, while a set navigator gives just its type
    // name.
    EXPECT_EQ(page.toString(),
        u"MergePage { Merge = null, Conflicts = ConflictsPage { Resolution = null, Conflict = null, WorkingDiff = "
        u"null, "
        u"Layout = null, Navigator = Navigator }, Commit = null, Repository = null, Navigator = Navigator }"_s);
    // With nothing set, the names and their order are still printed, each with null.
    EXPECT_EQ(ViewModels::FileStatusPage {}.toString(),
        u"FileStatusPage { FileStatus = null, Commit = null, Discard = null, WorkingDiff = null, Layout = null, "
        u"Repository = null, Open = null, Resolution = null, ForcePush = null, History = null, Blame = null, "
        u"Files = null }"_s);
}

} // namespace
} // namespace Orvo::Tests
