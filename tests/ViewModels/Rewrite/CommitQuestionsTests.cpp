// The reset, revert and cherry-pick questions of a commit chosen in the history, over real repositories: the reset's
// modes (mixed on every request, what a hard reset loses, false written to a mode changes nothing), its refusals,
// a revert that stops on conflicts handing over to the pick page, a commit already on the branch refused for
// cherry-pick, and an untracked file in the way of one, kept whole.

#include "Support/NotificationRecorder.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/CommitActionRig.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::CherryPickViewModel;
using ViewModels::ResetViewModel;
using ViewModels::RevertViewModel;

// Git resolves the revision at the moment of the call, so "HEAD" here follows the branch as a test
// moves it. The seven digits are a minimum: git lengthens an ambiguous abbreviation.
QString shortOf(const TestRepository& folder, const QString& revision)
{
    return folder.git({ u"rev-parse"_s, u"--short=7"_s, revision }).text();
}

// Walks one question through its modes, cancels it while hard and asks again, then confirms the
// mixed reset. The second request has to drop the hard choice, or a confirmation given out of
// habit would destroy work in the folder.
TEST(ResetQuestionTest, EveryRequestStartsMixedAndHardNamesTheChangesItLoses)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s, u"Three"_s });
    for (const QString& name : { u"one.txt"_s, u"two.txt"_s, u"three.txt"_s })
        folder.write(name, "changed\n");
    folder.write(u"notes.txt"_s, "mine\n");
    PickerRig rig(folder);
    // Three tracked files changed plus the untracked notes.txt make four. The question counts from
    // this state, so asking before it has arrived could give a smaller loss.
    PickerRig::waitFor([&] { return rig.repository().snapshot()->files.size() == 4; }, "the changed files");
    ResetViewModel& reset = *rig.features().dialogs.reset;
    EXPECT_TRUE(reset.isMixed());
    EXPECT_EQ(reset.title(), QString());
    EXPECT_EQ(reset.loss(), QString());

    // With One, Two and Three above Base, "One" is HEAD~2, hence the "2 commits" in the text
    // below.
    choose(rig, folder, commitNamed(folder, u"One"_s));
    PickerRig::run(reset.requestResetCommand());
    ASSERT_TRUE(reset.question()->isOpen());
    EXPECT_EQ(reset.title(), u"Reset main to "_s + shortOf(folder, u"HEAD~2"_s) + u"?"_s);
    EXPECT_EQ(reset.question()->text(),
        u"main moves back 2 commits, from "_s + shortOf(folder, u"HEAD"_s) + u" to "_s + shortOf(folder, u"HEAD~2"_s)
            + u"."_s);
    EXPECT_FALSE(reset.hasRefusal());

    // Attached once the question is open, so the record holds what the mode change announces and
    // nothing from the opening.
    NotificationRecorder seen(reset);
    // The loss counts 3 of the 4 changed files, because a hard reset leaves the untracked
    // notes.txt where it is.
    reset.setIsHard(true);
    EXPECT_EQ(seen.take(),
        QStringList({ u"mode=2"_s, u"isSoft=false"_s, u"isMixed=false"_s, u"isHard=true"_s,
            u"loss=3 changed files lose their uncommitted changes for good. Untracked files stay."_s }));
    // Writing false leaves the mode hard, so the true that follows changes nothing either and the
    // record stays empty. If false cleared the mode, both writes would announce changes.
    reset.setIsHard(false);
    reset.setIsHard(true);
    EXPECT_EQ(seen.take(), QStringList());
    EXPECT_TRUE(reset.isHard());

    // Cancelled while hard, asked again: mixed, and nothing is lost.
    reset.question()->cancel();
    EXPECT_FALSE(reset.question()->isOpen());
    // A closed question has no title, the same state as before the first request.
    EXPECT_EQ(reset.title(), QString());
    PickerRig::run(reset.requestResetCommand());
    EXPECT_TRUE(reset.isMixed());
    EXPECT_EQ(reset.loss(), QString());

    const QString target = commitNamed(folder, u"One"_s);
    PickerRig::run(reset.question()->confirmCommand());
    EXPECT_FALSE(reset.question()->isOpen());
    EXPECT_EQ(folder.head(), target);
    // A mixed reset moves the branch and the index but leaves the files, so the edit to one.txt
    // survives. The empty cached diff below shows that the index matches the new tip, with nothing
    // left staged from Two or Three.
    EXPECT_EQ(folder.read(u"one.txt"_s), "changed\n");
    EXPECT_EQ(folder.read(u"notes.txt"_s), "mine\n");
    EXPECT_EQ(folder.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), QString());
}

// Covers two refusals: a target that is already the tip, and a tip that moves under an open
// question. In both, the refusal text and the disabled confirmation have to go together.
TEST(ResetQuestionTest, ABranchThatMovedSinceTheQuestionOrStandsAtTheCommitIsRefused)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s });
    PickerRig rig(folder);
    ResetViewModel& reset = *rig.features().dialogs.reset;

    choose(rig, folder, folder.head());
    PickerRig::run(reset.requestResetCommand());
    EXPECT_EQ(reset.refusal(), u"main is already at "_s + shortOf(folder, u"HEAD"_s) + u"."_s);
    EXPECT_FALSE(reset.question()->confirmCommand()->canExecute());

    // Asked again without cancelling the refused question: the new request replaces its target and
    // clears the old refusal.
    choose(rig, folder, commitNamed(folder, u"One"_s));
    PickerRig::run(reset.requestResetCommand());
    EXPECT_EQ(reset.refusal(), QString());
    EXPECT_TRUE(reset.question()->confirmCommand()->canExecute());
    // Committed straight through git, past the application. The refusal has to appear in the open
    // question once the snapshot shows the new head, without another request.
    const QString outside = folder.commitFile(u"outside.txt"_s, "o\n", u"Outside"_s);
    PickerRig::waitFor([&] { return rig.repository().snapshot()->head == outside; }, "the commit made outside");
    EXPECT_EQ(reset.refusal(),
        u"main moved since this question was asked, so the commits that would leave it are not the ones counted. "
        u"Close it and choose the commit again."_s);
    EXPECT_TRUE(reset.hasRefusal());
    EXPECT_FALSE(reset.question()->confirmCommand()->canExecute());
    // The outside commit is still the tip, so asking and refusing moved nothing.
    EXPECT_EQ(folder.head(), outside);
}

// Two reverts in one repository: the first ends in a new commit, the second stops halfway. The
// dialog closes after both, and what tells them apart is the page shown and the operation in the
// snapshot.
TEST(RevertQuestionTest, ARevertThatConflictsClosesTheDialogAndShowsThePickPage)
{
    TestRepository folder = commitsOnMain({});
    // base.txt goes from "base" to "changed" to "again". Undoing "Change" later needs the line
    // "changed", which is no longer there, so git cannot apply it. "Other" touches a separate file
    // and reverts without a conflict.
    folder.commitFile(u"base.txt"_s, "changed\n", u"Change"_s);
    folder.commitFile(u"base.txt"_s, "again\n", u"Again"_s);
    folder.commitFile(u"other.txt"_s, "other\n", u"Other"_s);
    PickerRig rig(folder);
    RevertViewModel& revert = *rig.features().dialogs.revert;

    // A clean revert first: a new commit undoes the newest one.
    choose(rig, folder, folder.head());
    // The question is open as soon as execute returns, so nothing is awaited before the checks.
    revert.requestRevertCommand()->execute();
    ASSERT_TRUE(revert.question()->isOpen());
    EXPECT_EQ(revert.title(), u"Revert commit "_s + shortOf(folder, u"HEAD"_s) + u"?"_s);
    EXPECT_EQ(revert.question()->text(),
        u"A new commit on top of main undoes “Other”. The commit itself stays in the history."_s);
    PickerRig::run(revert.question()->confirmCommand());
    EXPECT_FALSE(revert.question()->isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"other.txt"_s)));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Revert \"Other\""_s);

    // "Change" undone under "Again", which changed the same line: a conflict.

    choose(rig, folder, commitNamed(folder, u"Change"_s));
    revert.requestRevertCommand()->execute();
    ASSERT_TRUE(revert.question()->confirmCommand()->canExecute());
    PickerRig::run(revert.question()->confirmCommand());
    EXPECT_FALSE(revert.question()->isOpen());
    // A stop on conflicts is not reported as an error in the dialog, since the work goes on in the
    // pick page.
    EXPECT_EQ(revert.question()->message(), QString());
    PickerRig::waitFor([&] { return rig.navigator().section() == Domain::WorkspaceSection::Pick; }, "the pick page");
    EXPECT_EQ(rig.repository().snapshot()->operation, Domain::RepositoryOperation::Revert);
    // Git keeps REVERT_HEAD while a revert is unfinished, so this confirms on disk what the
    // snapshot reports.
    EXPECT_TRUE(QFileInfo::exists(folder.gitDir() + u"/REVERT_HEAD"_s));
}

// The picked commit lives on "topic" and adds new.txt, while main stays at "One". The same
// question is refused first for a commit main already has, then for a file in the folder, and runs
// once that file is gone.
TEST(CherryPickQuestionTest, ACommitOnTheBranchIsRefusedAndAnUntrackedFileInTheWayIsKept)
{
    TestRepository folder = commitsOnMain({ u"One"_s });
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"topic"_s });
    const QString picked = folder.commitFile(u"new.txt"_s, "theirs\n", u"Adds new"_s);
    folder.git({ u"checkout"_s, u"-q"_s, u"main"_s });
    // Kept to prove later that the refused pick moved nothing and that the accepted one added
    // exactly one commit.
    const QString head = folder.head();
    PickerRig rig(folder);
    CherryPickViewModel& cherryPick = *rig.features().dialogs.cherryPick;

    // "One" is the tip of main, so the refusal names the short id of HEAD.
    choose(rig, folder, commitNamed(folder, u"One"_s));
    PickerRig::run(cherryPick.requestCherryPickCommand());
    ASSERT_TRUE(cherryPick.question()->isOpen());
    EXPECT_EQ(cherryPick.refusal(),
        u"Commit "_s + shortOf(folder, u"HEAD"_s)
            + u" is already on main. To bring back a reverted commit, revert its revert."_s);
    EXPECT_FALSE(cherryPick.question()->confirmCommand()->canExecute());
    cherryPick.question()->cancel();

    // A file of the user's, not yet added, where the commit adds one.
    folder.write(u"new.txt"_s, "mine, not yet added\n");
    // The folder was unchanged until now, so a single entry can only be new.txt.
    PickerRig::waitFor([&] { return rig.repository().snapshot()->files.size() == 1; }, "the untracked file");
    choose(rig, folder, picked);
    PickerRig::run(cherryPick.requestCherryPickCommand());
    EXPECT_EQ(cherryPick.title(), u"Cherry-pick commit "_s + shortOf(folder, picked) + u"?"_s);
    EXPECT_EQ(cherryPick.question()->text(),
        u"A new commit on top of main applies “Adds new” again. The original commit stays where it is."_s);
    EXPECT_EQ(cherryPick.refusal(), u"Commit or stash your changes before cherry-picking a commit."_s);
    EXPECT_TRUE(cherryPick.hasRefusal());
    EXPECT_FALSE(cherryPick.question()->confirmCommand()->canExecute());
    // Executed directly although it is disabled, as a caller that skips canExecute would do. The
    // file and the head must both stay as they were.
    cherryPick.question()->confirmCommand()->execute();
    EXPECT_EQ(folder.read(u"new.txt"_s), "mine, not yet added\n");
    EXPECT_EQ(folder.head(), head);

    // Moved away, the file no longer blocks the open question.
    folder.remove(u"new.txt"_s);
    // No new request is made: the open question follows the repository and drops its refusal when
    // the file has gone.
    PickerRig::waitFor([&] { return !cherryPick.hasRefusal(); }, "the refusal to go");
    ASSERT_TRUE(cherryPick.question()->confirmCommand()->canExecute());
    PickerRig::run(cherryPick.question()->confirmCommand());
    EXPECT_FALSE(cherryPick.question()->isOpen());
    EXPECT_EQ(folder.read(u"new.txt"_s), "theirs\n");
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Adds new"_s);
    // The parent of the new commit is the old tip, so the pick landed on main as one commit and
    // the branch was not moved in any other way.
    EXPECT_EQ(folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text(), head);
}

} // namespace
} // namespace Orvo::Tests
