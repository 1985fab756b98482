// The dialog that merges or rebases branches, over real repositories: the choices and the message that follows
// them, swapping, switching sides, merges and rebases run to their ends or to a conflict stop, and a merge
// cancelled while it runs, from the dialog or from the shell.

#include "Application/Branches/BranchesModel.h"
#include "Application/Merge/MergeModel.h"
#include "Application/Rebase/RebaseModel.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QFileInfo>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::MergeBranchesViewModel;
using ViewModels::MergeDialogViewModel;
using ViewModels::MergeDraft;
using ViewModels::RebaseBranchViewModel;

// main with two commits; "feature" from the first with a commit of its own (b.txt); "clash" from the first
// changing a.txt against main's second commit; a bare origin holding main and feature.
struct MergeFolders {
    // Both repositories are members, so they exist before this body runs. The order of the git
    // calls shapes the history: a branch made after main's second commit would already contain
    // that commit and no longer diverge from main.
    MergeFolders()
    {
        folder.git({ u"branch"_s, u"feature"_s });
        folder.git({ u"branch"_s, u"clash"_s });
        // From here main and the two branches have diverged, so merging feature into main needs a
        // commit with two parents, while clash changes the same a.txt and cannot be merged without
        // a conflict.
        folder.commitFile(u"a.txt"_s, "main\n", u"Main edit"_s);
        folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
        folder.commitFile(u"b.txt"_s, "b\n", u"Feature work"_s);
        folder.git({ u"switch"_s, u"--quiet"_s, u"clash"_s });
        folder.commitFile(u"a.txt"_s, "clash\n", u"Clashing edit"_s);
        // Ends on main, so a test that switches nothing starts with main as the current branch.
        // Tests that need another one switch before they build the rig.
        folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
        folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
        // clash is not pushed, so it exists only as a local branch.
        folder.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s, u"feature"_s });
        folder.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    }

    // Asks git anew on each call. A test that compares before and after has to store the first
    // answer, since the branch may have moved by the second.
    QString head(const QString& branch = u"HEAD"_s) const { return folder.git({ u"rev-parse"_s, branch }).text(); }
    // Empty when HEAD is detached, as it is while a rebase is stopped.
    QString current() const { return folder.git({ u"branch"_s, u"--show-current"_s }).text(); }
    // Parents come in git's order: the branch merged into first, the merged one second. A root
    // commit gives an empty list, because the empty part is skipped.
    QStringList parents(const QString& commit) const
    {
        return folder.git({ u"log"_s, u"-1"_s, u"--format=%P"_s, commit }).text().split(u' ', Qt::SkipEmptyParts);
    }
    // Git keeps MERGE_HEAD from the moment a merge stops until it is committed or aborted. The
    // path expects .git to be a directory in the root.
    bool hasMergeHead() const { return QFileInfo::exists(folder.root() + u"/.git/MERGE_HEAD"_s); }

    TestRepository folder = pickerRepository();
    TestRepository origin = TestRepository::bare();
};

// Gives the tests short access to the two sides of the dialog and the steps they share. Tests
// declare the folders before the rig, so the rig is destroyed first.
class DialogRig : public PickerRig {
public:
    explicit DialogRig(const TestRepository& folder)
        : PickerRig(folder)
    {
    }

    MergeDialogViewModel& dialog() { return *features().dialogs.mergeDialog; }
    MergeBranchesViewModel& merge() { return *features().mergeBranches; }
    RebaseBranchViewModel& rebase() { return *features().rebaseBranch; }
    // The draft of the merge side only; the rebase side has its own, reached through
    // rebase().draft(). The reference is fetched anew on each call, so it is not kept across a
    // change.
    MergeDraft& draft() { return *merge().draft(); }

    // Opens the dialog as the tool bar does, once the branch list is read.
    void open()
    {
        run(dialog().openCommand());
        // A choice made before the list is filled would find no row and make indexOf() throw.
        waitFor([this] { return !draft().fromOptions().isEmpty(); }, "the offered branches");
    }
    // Throws for an unknown name instead of returning -1, so a wrong branch name ends the test at
    // the lookup and is never passed on as a selection.
    int indexOf(const QList<ViewModels::BranchRow>& rows, const QString& name) const
    {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i).name() == name)
                return static_cast<int>(i);
        throw std::runtime_error("no branch " + name.toStdString());
    }
    void choose(const QString& from, const QString& into)
    {
        // The target goes first, and the source is looked up only afterwards, so its index fits
        // the source list as it stands with that target.
        draft().setIntoIndex(indexOf(draft().intoOptions(), into));
        draft().setFromIndex(indexOf(draft().fromOptions(), from));
    }
    // Waits until the preview of the chosen pair is read and the summary shows it.
    void waitForPreview()
    {
        // Not being busy does not by itself prove that a result was read, so the summary has to
        // show one as well.
        waitFor([this] { return !merge().preview()->isBusy() && merge().summary().showsResult(); }, "the preview");
    }
};

// One rig goes through closed, open, chosen, edited, swapped and cancelled. Each step builds on
// the state the one before it left, so the steps cannot be reordered freely.
TEST(MergeDialogViewModelTest, TheMessageFollowsTheChoicesUntilEditedAndARemoteSourceCannotSwap)
{
    const MergeFolders folders;
    DialogRig rig(folders.folder);
    EXPECT_FALSE(rig.dialog().isOpen());
    EXPECT_EQ(rig.dialog().title(), u"Merge branches"_s);
    EXPECT_EQ(rig.dialog().subtitle(), u"Bring the commits of one branch into another."_s);
    EXPECT_EQ(rig.dialog().icon(), u"merge"_s);

    rig.open();
    EXPECT_TRUE(rig.dialog().isOpen());
    EXPECT_FALSE(rig.dialog().openCommand()->canExecute());
    // From the tool bar the current branch is the target and no source is chosen.
    EXPECT_EQ(rig.draft().intoName(), u"main"_s);
    EXPECT_EQ(rig.draft().fromName(), QString());
    EXPECT_EQ(rig.draft().message(), QString());
    // A target alone is not enough to merge; the command waits for a source.
    EXPECT_FALSE(rig.merge().mergeCommand()->canExecute());

    struct Step {
        const char* from;
        const char* message;
        bool canSwap;
    };
    // The rows run on the same draft, so each also shows that the message replaces the one of the
    // row before. A swap would make origin/feature the target, and a merge commits to a local
    // branch, so that row refuses it.
    const Step untouched[] = {
        { "feature", "Merge branch 'feature' into main", true },
        { "origin/feature", "Merge remote-tracking branch 'origin/feature' into main", false },
        { "clash", "Merge branch 'clash' into main", true },
    };
    for (const Step& step : untouched) {
        rig.draft().setFromIndex(rig.indexOf(rig.draft().fromOptions(), QString::fromUtf8(step.from)));
        EXPECT_EQ(rig.draft().message(), QString::fromUtf8(step.message)) << step.from;
        EXPECT_EQ(rig.merge().swapCommand()->canExecute(), step.canSwap) << step.from;
    }

    // The loop left clash chosen, so picking feature next is a real change. Without the edit it
    // would have brought back "Merge branch 'feature' into main".
    rig.draft().setMessage(u"My own words"_s);
    rig.draft().setFromIndex(rig.indexOf(rig.draft().fromOptions(), u"feature"_s));
    EXPECT_EQ(rig.draft().message(), u"My own words"_s);
    // Turns feature into main round to main into feature. The edited text survives this too,
    // although it was written for the other direction.
    rig.merge().swapCommand()->execute();
    EXPECT_EQ(rig.draft().fromName(), u"main"_s);
    EXPECT_EQ(rig.draft().intoName(), u"feature"_s);
    EXPECT_EQ(rig.draft().message(), u"My own words"_s);

    // With no merge running, Cancel closes at once and empties the draft, options and message
    // included, so nothing carries over to the next opening.
    rig.merge().cancelCommand()->execute();
    EXPECT_FALSE(rig.dialog().isOpen());
    EXPECT_TRUE(rig.draft().fromOptions().isEmpty());
    EXPECT_EQ(rig.draft().message(), QString());
    EXPECT_TRUE(rig.dialog().openCommand()->canExecute());
}

// The plain path: main is already checked out and feature touches only b.txt, so there is neither
// a switch nor a conflict.
TEST(MergeDialogViewModelTest, AMergeIntoTheCurrentBranchRunsToItsEndAndClosesTheDialog)
{
    const MergeFolders folders;
    DialogRig rig(folders.folder);
    // Read before the merge, because main moves with it and this commit must turn up later as the
    // first parent.
    const QString mainBefore = folders.head(u"main"_s);
    rig.open();
    rig.choose(u"feature"_s, u"main"_s);
    rig.waitForPreview();
    EXPECT_TRUE(rig.merge().summary().createsMergeCommit());
    EXPECT_EQ(rig.merge().summary().action(), u"Merge feature into main"_s);
    ASSERT_TRUE(rig.merge().mergeCommand()->canExecute());

    rig.run(rig.merge().mergeCommand());

    EXPECT_FALSE(rig.dialog().isOpen());
    // A finished merge resets the draft, unlike a cancelled one, which keeps the choice.
    EXPECT_EQ(rig.draft().fromName(), QString());
    EXPECT_FALSE(rig.draft().noFastForward());
    EXPECT_EQ(folders.current(), u"main"_s);
    // The order proves the direction: old main first, then feature. Merging main into feature
    // would list them the other way round, and a fast-forward would leave no second parent.
    EXPECT_EQ(folders.parents(u"main"_s), (QStringList { mainBefore, folders.head(u"feature"_s) }));
    EXPECT_EQ(
        folders.folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Merge branch 'feature' into main"_s);
}

TEST(MergeDialogViewModelTest, AConflictingMergeIntoAnotherBranchStaysThereUntilItIsFinished)
{
    const MergeFolders folders;
    // Done before the rig exists, so the first read of the repository already finds feature
    // checked out.
    folders.folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
    DialogRig rig(folders.folder);
    rig.open();
    // The proposed target follows the current branch and is not fixed to main.
    EXPECT_EQ(rig.draft().intoName(), u"feature"_s);
    rig.choose(u"clash"_s, u"main"_s);
    rig.waitForPreview();
    // The target main differs from the checked out feature, so the merge has to switch first. The
    // conflict in a.txt is known from the preview, before anything is run.
    EXPECT_TRUE(rig.merge().summary().choice.switchesBranch());
    EXPECT_TRUE(rig.merge().summary().hasConflicts());
    EXPECT_EQ(rig.merge().summary().action(), u"Merge and resolve conflicts…"_s);

    rig.run(rig.merge().mergeCommand());

    EXPECT_FALSE(rig.dialog().isOpen());
    EXPECT_EQ(folders.current(), u"main"_s);
    // The merge stopped half done on main. There is no return to feature, since switching away
    // would abandon the unfinished merge.
    EXPECT_TRUE(folders.hasMergeHead());
    EXPECT_TRUE(rig.status().contains(u"You stay on main until the merge is finished or aborted."_s))
        << rig.status().toStdString();
    // The command can end before the rig's repository has read the new state, and the next check
    // depends on that state.
    PickerRig::waitFor([&rig] { return rig.repository().hasMerge(); }, "the merge in progress");
    // An operation in progress keeps the dialog from opening.
    EXPECT_FALSE(rig.dialog().openCommand()->canExecute());
}

TEST(MergeDialogViewModelTest, SwitchingSidesCarriesTheSourceAndARebaseRunsToItsEndOrStops)
{
    // One way a rebase of main can go: feature touches another file and replays cleanly, clash
    // meets main's edit of a.txt and stops.
    struct Case {
        const char* onto;
        bool conflicts;
    };
    for (const Case& row : { Case { "feature", false }, Case { "clash", true } }) {
        SCOPED_TRACE(row.onto);
        // Fresh folders and a fresh rig for each row, because a rebase rewrites main or leaves it
        // stopped.
        const MergeFolders folders;
        DialogRig rig(folders.folder);
        rig.open();
        rig.draft().setFromIndex(rig.indexOf(rig.draft().fromOptions(), QString::fromUtf8(row.onto)));

        rig.run(rig.dialog().showRebaseCommand());
        EXPECT_TRUE(rig.dialog().isRebase());
        EXPECT_EQ(rig.dialog().title(), u"Rebase a branch"_s);
        EXPECT_EQ(rig.dialog().subtitle(), u"Replay the commits of one branch on top of another."_s);
        EXPECT_EQ(rig.dialog().icon(), u"rebase"_s);
        // Changing sides closes one draft and opens the other, so just one of them is open at a
        // time.
        EXPECT_FALSE(rig.draft().isOpen());
        ASSERT_TRUE(rig.rebase().draft()->isOpen());
        EXPECT_EQ(rig.rebase().draft()->branchName(), u"main"_s);
        // The merge source becomes the base: feature into main turns into main onto feature. The
        // current branch is the one that is rebased.
        EXPECT_EQ(rig.rebase().draft()->ontoName(), QString::fromUtf8(row.onto));
        PickerRig::waitFor([&rig] { return !rig.rebase().preview()->isBusy() && rig.rebase().summary().showsResult(); },
            "the rebase preview");
        ASSERT_TRUE(rig.rebase().rebaseCommand()->canExecute());

        rig.run(rig.rebase().rebaseCommand());

        EXPECT_FALSE(rig.dialog().isOpen());
        // Git keeps a stopped rebase in one of these two directories, depending on the backend it
        // used, and removes it at the end. Either one counts as stopped.
        const bool stopped = QFileInfo::exists(folders.folder.root() + u"/.git/rebase-merge"_s)
            || QFileInfo::exists(folders.folder.root() + u"/.git/rebase-apply"_s);
        EXPECT_EQ(stopped, row.conflicts);
        if (!row.conflicts) {
            // main had one commit of its own on top of the shared one. Replayed, it sits directly
            // on feature and has that single parent.
            EXPECT_EQ(folders.parents(u"main"_s), QStringList { folders.head(u"feature"_s) });
        }
    }
}

TEST(MergeDialogViewModelTest, BackToMergeTakesTheBaseAsTheSourceAndTheDialogOpensOnMergeAgain)
{
    const MergeFolders folders;
    DialogRig rig(folders.folder);
    rig.open();
    rig.draft().setIntoIndex(rig.indexOf(rig.draft().intoOptions(), u"feature"_s));
    rig.draft().setFromIndex(rig.indexOf(rig.draft().fromOptions(), u"clash"_s));
    // Merging into another branch than the current one offers no base to the rebase side.
    rig.run(rig.dialog().showRebaseCommand());
    EXPECT_EQ(rig.rebase().draft()->ontoName(), QString());
    // Whichever branch is listed first will do. Its name is read back, so the test does not depend
    // on the order of the list.
    rig.rebase().draft()->setOntoIndex(0);
    const QString onto = rig.rebase().draft()->ontoName();

    rig.run(rig.dialog().showMergeCommand());
    EXPECT_FALSE(rig.dialog().isRebase());
    EXPECT_FALSE(rig.rebase().draft()->isOpen());
    EXPECT_EQ(rig.draft().fromName(), onto);
    // The target returns as the current branch main, not as the feature chosen before the sides
    // were changed.
    EXPECT_EQ(rig.draft().intoName(), u"main"_s);

    rig.dialog().cancelCommand()->execute();
    EXPECT_FALSE(rig.dialog().isOpen());
    rig.open();
    EXPECT_FALSE(rig.dialog().isRebase());
}

TEST(MergeDialogViewModelTest, RebasingThePublishedMainlineOffersTheRebaseTheOtherWay)
{
    const MergeFolders folders;
    // The push in MergeFolders sets no upstream, so main gets one here, before the rig reads the
    // repository.
    folders.folder.git({ u"branch"_s, u"--quiet"_s, u"--set-upstream-to=origin/main"_s, u"main"_s });
    DialogRig rig(folders.folder);
    rig.open();
    rig.draft().setFromIndex(rig.indexOf(rig.draft().fromOptions(), u"feature"_s));
    rig.run(rig.dialog().showRebaseCommand());
    RebaseBranchViewModel& rebase = rig.rebase();
    PickerRig::waitFor([&] { return !rebase.preview()->isBusy() && rebase.summary().showsResult(); }, "the preview");
    ASSERT_TRUE(rebase.summary().showsMainline());
    EXPECT_EQ(rebase.summary().mainlineTitle(), u"This rewrites main, the branch others build on"_s);
    // Main onto feature would replace main's own commit; the other way replays feature's commit
    // and leaves main as it is.
    EXPECT_EQ(rebase.summary().otherWayAction(), u"Rebase feature onto main instead"_s);
    EXPECT_TRUE(rebase.rebaseOtherWayCommand()->canExecute());

    // Changed files keep the turn-around from starting.
    folders.folder.write(u"a.txt"_s, "edited\n");
    PickerRig::waitFor([&] { return !rebase.rebaseOtherWayCommand()->canExecute(); }, "the changed file");
    // Restores a.txt from the index, which makes the tree clean again and lets the command come
    // back.
    folders.folder.git({ u"checkout"_s, u"--"_s, u"a.txt"_s });
    PickerRig::waitFor([&] { return rebase.rebaseOtherWayCommand()->canExecute(); }, "the clean tree");

    rig.run(rebase.rebaseOtherWayCommand());
    EXPECT_EQ(folders.current(), u"feature"_s);
    // The branch name in the draft follows the read after the switch, which may settle later than
    // the command, so it is waited for.
    PickerRig::waitFor([&] { return rebase.draft()->branchName() == u"feature"_s; }, "the new current branch");
    EXPECT_EQ(rebase.draft()->ontoName(), u"main"_s);
    EXPECT_TRUE(rig.dialog().isOpen());
    EXPECT_FALSE(rebase.draft()->hasNotice());
}

// Who stops the merge: the dialog's own Cancel (Escape and the close button run the same command) or the shell's.
enum class Canceller { Dialog, Shell };

// One way to stop the running merge. Both go through the same test body and must end in the same
// state.
struct CancelCase {
    std::string name;
    Canceller canceller;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CancelCase. Failures then show the name instead of raw bytes.
void PrintTo(const CancelCase& test, std::ostream* out)
{
    *out << test.name;
}

class CancelledMergeTest : public testing::TestWithParam<CancelCase> { };

// A merge that has to switch branches, whose pre-merge-commit hook hangs, is cancelled while the hook runs: the
// repository reads back whole, and the dialog stays open to say that nothing was merged and the way back was taken.
TEST_P(CancelledMergeTest, LosesNothingAndClaimsNothing)
{
    const MergeFolders folders;
    // Starting on clash forces a switch to main, so there is a way back to check after the cancel.
    folders.folder.git({ u"switch"_s, u"--quiet"_s, u"clash"_s });
    // Kept inside the git directory, where it cannot show up as an untracked file in the status
    // check at the end.
    const QString marker = folders.folder.gitDir() + u"/hook-ran"_s;
    // Git runs this hook after the files are merged and before the commit is made, so the cancel
    // meets a changed working tree. The marker tells the test that this point is reached. With
    // exec, sleep replaces the shell, so no separate child is left behind when the hook is ended.
    makeExecutable(folders.folder.gitDir() + u"/hooks/pre-merge-commit"_s,
        "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 60\n");
    const QString mainBefore = folders.head(u"main"_s);
    const QString featureBefore = folders.head(u"feature"_s);
    DialogRig rig(folders.folder);
    rig.open();
    rig.choose(u"feature"_s, u"main"_s);
    rig.waitForPreview();
    // A fast-forward makes no merge commit and would not run the hook, so the wait for the marker
    // would fail.
    ASSERT_TRUE(rig.merge().summary().createsMergeCommit());

    // Starts the merge without waiting for it, so the test can act while it runs. The task is kept
    // until finish() takes it.
    QCoro::Task<> merging = static_cast<ViewModels::AsyncCommand*>(rig.merge().mergeCommand())->executeAsync();
    PickerRig::waitFor([&] { return QFileInfo::exists(marker); }, "the hook");
    EXPECT_TRUE(rig.merge().isMerging());
    // Review only shows the file status while the merge runs.
    rig.navigator().showHistory();
    rig.merge().reviewChangesCommand()->execute();
    EXPECT_TRUE(rig.dialog().isOpen());
    EXPECT_EQ(rig.navigator().section(), Domain::WorkspaceSection::FileStatus);
    EXPECT_FALSE(rig.dialog().showRebaseCommand()->canExecute());
    if (GetParam().canceller == Canceller::Dialog) {
        rig.dialog().cancelCommand()->execute();
    } else {
        ASSERT_TRUE(rig.shell.shell->cancelCommand()->canExecute());
        rig.shell.shell->cancelCommand()->execute();
    }
    // The dialog stays while the stopped merge is verified.
    EXPECT_TRUE(rig.dialog().isOpen());
    // Lets the cancelled merge run to its end. The checks below hold only after this, as the way
    // back is part of the same task.
    finish(std::move(merging));

    // Nothing was merged, the way back was taken, and the dialog says both with the choice kept.
    EXPECT_EQ(folders.head(u"main"_s), mainBefore);
    EXPECT_EQ(folders.head(u"feature"_s), featureBefore);
    EXPECT_EQ(folders.current(), u"clash"_s);
    EXPECT_FALSE(folders.hasMergeHead());
    // The porcelain output also lists untracked files, so being empty means that b.txt from the
    // half-made merge is gone as well.
    EXPECT_EQ(folders.folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    // fsck ends with a non-zero code when objects are broken or missing.
    EXPECT_EQ(folders.folder.tryGit({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    const QString answer = u"Merge stopped; verification found the branch and working tree unchanged. Back on clash."_s;
    EXPECT_TRUE(rig.dialog().isOpen());
    EXPECT_EQ(rig.draft().notice(), answer);
    EXPECT_EQ(rig.status(), answer);
    EXPECT_EQ(rig.draft().fromName(), u"feature"_s);
    EXPECT_FALSE(rig.merge().isMerging());
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must differ.
INSTANTIATE_TEST_SUITE_P(Cancellers, CancelledMergeTest,
    testing::Values(
        CancelCase { "TheDialogsCancel", Canceller::Dialog }, CancelCase { "TheShellsCancel", Canceller::Shell }),
    CaseName());

// A rebase whose pre-rebase hook hangs is stopped by the rebase side's Cancel (Escape and the close button run the
// same command): git and the hook end, nothing was rebased, and the dialog stays open with the answer of the read
// after it.
TEST(MergeDialogViewModelTest, CancelStopsARunningRebaseAndTheAnswerComesFromTheReadAfterIt)
{
    const MergeFolders folders;
    // The rebase side works on the current branch, so feature is checked out to be the one that is
    // rebased.
    folders.folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
    const QString marker = folders.folder.gitDir() + u"/hook-ran"_s;
    // Git runs pre-rebase before it moves anything, so a stop at this point leaves no commits to
    // restore. The marker and exec work as in the merge test above.
    makeExecutable(folders.folder.gitDir() + u"/hooks/pre-rebase"_s,
        "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 60\n");
    const QString featureBefore = folders.head(u"feature"_s);
    DialogRig rig(folders.folder);
    rig.open();
    rig.run(rig.dialog().showRebaseCommand());
    RebaseBranchViewModel& rebase = rig.rebase();
    // No merge source was chosen before changing sides, so the base is picked here by hand.
    rebase.draft()->setOntoIndex(rig.indexOf(rebase.draft()->ontoOptions(), u"main"_s));
    PickerRig::waitFor([&] { return !rebase.preview()->isBusy() && rebase.summary().showsResult(); }, "the preview");
    ASSERT_TRUE(rebase.rebaseCommand()->canExecute());

    QCoro::Task<> rebasing = static_cast<ViewModels::AsyncCommand*>(rebase.rebaseCommand())->executeAsync();
    PickerRig::waitFor([&] { return QFileInfo::exists(marker); }, "the hook");
    EXPECT_TRUE(rebase.isRebasing());
    // While the rebase runs, Cancel asks it to stop and leaves the dialog open; the answer comes
    // once the task has ended.
    rig.dialog().cancelCommand()->execute();
    EXPECT_TRUE(rig.dialog().isOpen());
    finish(std::move(rebasing));

    EXPECT_FALSE(rebase.isRebasing());
    EXPECT_EQ(folders.head(u"feature"_s), featureBefore);
    EXPECT_EQ(folders.current(), u"feature"_s);
    EXPECT_FALSE(QFileInfo::exists(folders.folder.gitDir() + u"/rebase-merge"_s));
    EXPECT_EQ(folders.folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_TRUE(rig.dialog().isOpen());
    EXPECT_EQ(rebase.draft()->notice(), u"The rebase was stopped before anything changed."_s);
    EXPECT_EQ(rig.status(), rebase.draft()->notice());
}

} // namespace
} // namespace Orvo::Tests
