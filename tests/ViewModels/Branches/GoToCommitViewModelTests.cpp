// Going to a commit double-clicked in the history, over real repositories: HEAD itself, the tip of one branch, a
// commit two branches point at, uncommitted changes that block the move, and the question before leaving commits
// behind a detached HEAD.

#include "Application/Live/HistoryModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::GoToCommitViewModel;

// Asks git for the abbreviation instead of cutting the id: git lengthens it when seven characters
// are ambiguous, so the result can be longer than seven.
QString shortOf(const TestRepository& folder, const QString& revision)
{
    return folder.git({ u"rev-parse"_s, u"--short=7"_s, revision }).text();
}

// Shows History, selects the commit and double-clicks it.
void goTo(PickerRig& rig, const QString& id)
{
    rig.navigator().setSection(Domain::WorkspaceSection::History);
    // The page is read asynchronously, so this polls until the id is among its commits. The
    // selection below would otherwise be made on a page that may not hold the commit yet.
    PickerRig::waitFor(
        [&] {
            const auto& commits = rig.repository().history().page().commits;
            return std::any_of(commits.cbegin(), commits.cend(), [&id](const auto& commit) { return commit.id == id; });
        },
        "the commit in the history");
    // The selection has to end before the command starts, because the command is given no id and
    // works on whatever is selected.
    finish(rig.repository().history().selectAsync(id));
    PickerRig::run(rig.features().goTo->goToSelectedCommitCommand());
}

TEST(GoToCommitViewModelTest, HeadItselfOpensNothingAndTheTipOfOneBranchSwitchesToIt)
{
    const TestRepository folder = pickerRepository();
    // The branch is made before the second commit, so topic stays behind while HEAD's branch moves
    // on. HEAD~1 is then the tip of topic and of no other branch.
    folder.git({ u"branch"_s, u"topic"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    const QString first = folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    PickerRig rig(folder);
    GoToCommitViewModel& goToCommit = *rig.features().goTo;

    goTo(rig, folder.head());
    EXPECT_FALSE(goToCommit.target()->isOpen());
    EXPECT_EQ(rig.status(), u"You are already on this commit."_s);

    goTo(rig, first);
    ASSERT_TRUE(goToCommit.target()->isOpen());
    EXPECT_TRUE(goToCommit.isTip());
    EXPECT_EQ(goToCommit.dialogTitle(), u"Switch to topic"_s);
    EXPECT_FALSE(goToCommit.isBlocked());
    PickerRig::run(goToCommit.switchToTipCommand());
    EXPECT_FALSE(goToCommit.target()->isOpen());
    // Git itself is asked, so the check holds for the repository and not just for what the view
    // model shows.
    EXPECT_EQ(folder.git({ u"branch"_s, u"--show-current"_s }).text(), u"topic"_s);
}

TEST(GoToCommitViewModelTest, ACommitTwoBranchesShareProposesANewBranchBlockedByChanges)
{
    const TestRepository folder = pickerRepository();
    // Both branches stay on the first commit when HEAD's branch moves on. With two tips there, no
    // single branch is the one to switch to, so the dialog offers a new name instead.
    folder.git({ u"branch"_s, u"one"_s });
    folder.git({ u"branch"_s, u"two"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    const QString first = folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    // Has to change a file git already tracks: the plain stash further down leaves untracked files
    // where they are, and the dialog would stay blocked.
    folder.write(u"a.txt"_s, "changed\n");
    PickerRig rig(folder);
    GoToCommitViewModel& goToCommit = *rig.features().goTo;

    goTo(rig, first);
    ASSERT_TRUE(goToCommit.target()->isOpen());
    EXPECT_FALSE(goToCommit.isTip());
    EXPECT_EQ(goToCommit.target()->name(), u"first"_s);
    EXPECT_TRUE(goToCommit.isBlocked());
    EXPECT_EQ(goToCommit.blockedTitle(), u"Commit or stash your changes first"_s);
    EXPECT_FALSE(goToCommit.createBranchAtCommitCommand()->canExecute());
    EXPECT_FALSE(goToCommit.detachAtCommitCommand()->canExecute());

    // Stashing the changes unblocks the open dialog.
    folder.git({ u"stash"_s });
    // The stash was made by git directly and not by a command of the application, so the dialog
    // has to notice it by itself; hence a wait and not an immediate check.
    PickerRig::waitFor([&] { return !goToCommit.isBlocked(); }, "the dialog to unblock");
    // The name is now the one thing in the way: "one" was created above, so the command stays
    // refused although the changes are gone.
    goToCommit.target()->setName(u"one"_s);
    EXPECT_EQ(goToCommit.target()->nameError(), u"A branch with this name already exists."_s);
    EXPECT_FALSE(goToCommit.createBranchAtCommitCommand()->canExecute());
    goToCommit.target()->setName(u"at-first"_s);
    PickerRig::run(goToCommit.createBranchAtCommitCommand());
    EXPECT_FALSE(goToCommit.target()->isOpen());
    EXPECT_EQ(folder.git({ u"branch"_s, u"--show-current"_s }).text(), u"at-first"_s);
    EXPECT_EQ(folder.head(), first);
}

TEST(GoToCommitViewModelTest, LeavingTwoDetachedCommitsAsksToKeepThem)
{
    const TestRepository folder = pickerRepository();
    const QString base = folder.head();
    folder.commitFile(u"a.txt"_s, "second\n", u"Second"_s);
    // HEAD leaves main and goes back to base, and the next two commits grow from there. No branch
    // reaches "Lost one" or "Lost two", while base itself stays reachable from main.
    folder.git({ u"checkout"_s, u"--quiet"_s, u"--detach"_s, base });
    folder.commitFile(u"b.txt"_s, "b\n", u"Lost one"_s);
    folder.commitFile(u"c.txt"_s, "c\n", u"Lost two"_s);
    const QString detachedHead = folder.head();
    PickerRig rig(folder);
    GoToCommitViewModel& goToCommit = *rig.features().goTo;
    PickerRig::waitFor([&] { return goToCommit.isDetachedHead(); }, "the detached HEAD");
    EXPECT_EQ(goToCommit.detachedCardText(), u"2 commits are not on a branch"_s);

    goTo(rig, base);
    ASSERT_TRUE(goToCommit.target()->isOpen());
    goToCommit.target()->setName(u"again"_s);
    // This run ends with the question open and the move not made yet; the branch "again" appears
    // once the question is answered.
    PickerRig::run(goToCommit.createBranchAtCommitCommand());
    ASSERT_TRUE(goToCommit.keep()->isOpen());
    EXPECT_EQ(goToCommit.keepCommitsTitle(), u"Keep 2 commits?"_s);
    // The proposed name is built from the commit being left, not from base, the commit being gone
    // to.
    EXPECT_EQ(goToCommit.keep()->name(), u"kept-from-"_s + shortOf(folder, detachedHead));

    // Cancel drops the move and leaves the go-to dialog open; a second double-click meanwhile does nothing.
    goToCommit.cancelKeepCommitsCommand()->execute();
    EXPECT_FALSE(goToCommit.keep()->isOpen());
    EXPECT_TRUE(goToCommit.target()->isOpen());
    EXPECT_EQ(folder.head(), detachedHead);

    PickerRig::run(goToCommit.createBranchAtCommitCommand());
    ASSERT_TRUE(goToCommit.keep()->isOpen());
    PickerRig::run(goToCommit.keepCommitsCommand());
    PickerRig::waitFor([&] { return !goToCommit.keep()->isOpen(); }, "the keep dialog to close");
    // One branch is enough for both commits: it points at "Lost two", whose parent is "Lost one".
    EXPECT_EQ(folder.git({ u"rev-parse"_s, u"kept-from-"_s + shortOf(folder, detachedHead) }).text(), detachedHead);
    EXPECT_EQ(folder.git({ u"branch"_s, u"--show-current"_s }).text(), u"again"_s);
    EXPECT_EQ(folder.head(), base);
}

} // namespace
} // namespace Orvo::Tests
