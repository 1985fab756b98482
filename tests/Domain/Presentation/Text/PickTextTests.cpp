#include "Domain/Presentation/Text/PickText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

constexpr RepositoryOperation pick = RepositoryOperation::CherryPick;
constexpr RepositoryOperation revert = RepositoryOperation::Revert;

TEST(PickTextTest, WordsFollowTheOperation)
{
    EXPECT_EQ(PickText::finished(pick, "abc1234", "def5678"),
        "Cherry-pick of abc1234 finished: the new commit def5678 applies it.");
    EXPECT_EQ(PickText::finished(revert, "abc1234", "def5678"),
        "Revert of abc1234 finished: the new commit def5678 undoes it.");
    EXPECT_EQ(PickText::aborted(revert, std::nullopt), "Revert aborted. HEAD is back where it was.");
    EXPECT_EQ(PickText::aborted(pick, QString("main")), "Cherry-pick aborted. main is back where it was.");
    EXPECT_EQ(
        PickText::banner(pick, 1), "1 file is in conflict. Conflicts are resolved in the cherry-pick view, not here.");
    EXPECT_EQ(PickText::banner(revert, 0), "Every conflict is resolved. Finish the revert in the revert view.");
    EXPECT_EQ(PickText::viewLine(pick, 2), "2 files are in conflict. Resolve each, then finish the cherry-pick.");
    EXPECT_EQ(PickText::viewLine(revert, 0), "Every conflict is resolved. Finish the revert to commit it.");
    EXPECT_EQ(PickText::inProgress(RepositoryOperation::None), "Revert in progress");
    EXPECT_EQ(PickText::change(pick), "the cherry-pick");
    EXPECT_EQ(PickText::sideName(revert, "abc1234"), "the revert of abc1234");
    EXPECT_EQ(PickText::abortAction(pick), "Abort cherry-pick…");
    EXPECT_EQ(PickText::finishing(revert), "Finishing the revert…");
    EXPECT_EQ(PickText::shallowBoundary(revert, "abc1234"),
        "The commit before abc1234 is not in this shallow clone, so Git would take abc1234 for a first commit and undo "
        "every file it holds instead of its change. Fetch the full history in Git first.");
}

} // namespace
