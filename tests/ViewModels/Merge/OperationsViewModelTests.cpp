// The merge, rebase, cherry-pick and revert in progress over real repositories git left stopped on conflicts: the
// merge message kept across refreshes, finishing refused while markers remain, every operation followed to its end
// by finishing or aborting it, and the abort questions in the operation's own words.

#include "Application/Live/RepositoryStates.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "ViewModels/Merge/MergeRig.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

bool inProgress(const TestRepository& folder, const QString& name)
{
    return QFile::exists(folder.gitDir() + u'/' + name);
}

// The commit's subject and body as git keeps them.
QString messageOf(const TestRepository& folder, const QString& commit)
{
    return folder.git({ u"log"_s, u"-1"_s, u"--format=%B"_s, commit }).text();
}

TEST(MergeViewModelTest, AnEditedMessageSurvivesRefreshesAndFinishingWaitsForTheMarkersToGo)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ViewModels::MergeViewModel& merge = rig.merge();
    EXPECT_TRUE(merge.message().startsWith(u"Merge branch 'feature'"_s)) << merge.message().toStdString();
    EXPECT_FALSE(merge.finishMergeCommand()->canExecute());

    merge.setMessage(u"Bring the feature in"_s);
    rig.refresh();
    EXPECT_EQ(merge.message(), u"Bring the feature in"_s);

    // Both files staged, a.txt with its markers still in it: nothing is conflicted, yet finishing stays off.
    folder.write(u"b.txt"_s, "b both\n");
    folder.git({ u"add"_s, u"a.txt"_s, u"b.txt"_s });
    rig.refresh();
    EXPECT_TRUE(rig.conflictPaths().isEmpty());
    EXPECT_TRUE(merge.hasMarkers());
    EXPECT_TRUE(rig.resolution().hasMarkers());
    EXPECT_FALSE(merge.finishMergeCommand()->canExecute());
    EXPECT_EQ(merge.message(), u"Bring the feature in"_s);

    folder.write(u"a.txt"_s, "ONE\ntwo\nthree\nfour\nfive\nsix\nsiete\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    rig.refresh();
    EXPECT_FALSE(merge.hasMarkers());
    merge.setMessage(u""_s);
    EXPECT_FALSE(merge.finishMergeCommand()->canExecute());
    merge.setMessage(u"Bring the feature in"_s);
    ASSERT_TRUE(merge.finishMergeCommand()->canExecute());
    MergeRig::run(merge.finishMergeCommand());

    EXPECT_FALSE(inProgress(folder, u"MERGE_HEAD"_s));
    EXPECT_EQ(messageOf(folder, u"HEAD"_s), u"Bring the feature in"_s);
    EXPECT_EQ(folder.git({ u"rev-parse"_s, u"HEAD^2"_s }).text(), folder.git({ u"rev-parse"_s, u"feature"_s }).text());
    EXPECT_FALSE(rig.repository().hasMerge());
    EXPECT_FALSE(merge.finishMergeCommand()->canExecute());
    EXPECT_TRUE(readsBackWhole(folder));

    // The next merge brings git's own message again.
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"later"_s, u"feature"_s });
    folder.commitFile(u"b.txt"_s, "b later\n", u"Later"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    folder.tryGit({ u"merge"_s, u"later"_s });
    rig.refresh();
    EXPECT_TRUE(merge.message().startsWith(u"Merge branch 'later'"_s)) << merge.message().toStdString();
}

// A merge git stopped outside Orvo opens on the merge page; the section the user picks then survives refreshes.
TEST(MergeViewModelTest, AMergeStoppedOutsideOpensOnItsPageAndARefreshKeepsTheUsersSection)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    EXPECT_EQ(rig.shell.navigator.section(), Domain::WorkspaceSection::Merge);
    EXPECT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));

    rig.shell.navigator.showFileStatus();
    rig.refresh();
    EXPECT_EQ(rig.shell.navigator.section(), Domain::WorkspaceSection::FileStatus);

    // From the file status page a conflict leads back to the merge page with that file selected.
    rig.resolution().showConflictCommand()->execute(QVariant::fromValue(rig.resolution().conflicts().at(1)));
    EXPECT_EQ(rig.shell.navigator.section(), Domain::WorkspaceSection::Merge);
    EXPECT_EQ(rig.selectedConflictPath(), u"b.txt"_s);
}

TEST(MergeViewModelTest, AbortingAsksFirstAndPutsTheBranchBack)
{
    TestRepository folder;
    conflictingMerge(folder);
    const QString before = folder.head();
    MergeRig rig(folder);
    ViewModels::MergeViewModel& merge = rig.merge();

    merge.requestAbortMergeCommand()->execute();
    ASSERT_TRUE(merge.abort()->isOpen());
    EXPECT_EQ(merge.abort()->text(),
        u"Git will try to restore the pre-merge state. Uncommitted edits can be discarded. Save any content you want "
        u"to keep elsewhere before continuing. If Git cannot abort, Orvo will show the remaining state for review."_s);
    merge.setMessage(u"Typed"_s);
    rig.refresh();
    EXPECT_TRUE(merge.abort()->isOpen());

    finish(merge.abort()->confirmAsync());
    EXPECT_FALSE(merge.abort()->isOpen());
    EXPECT_FALSE(inProgress(folder, u"MERGE_HEAD"_s));
    EXPECT_EQ(folder.head(), before);
    EXPECT_EQ(folder.read(u"b.txt"_s), "b main\n");
    EXPECT_TRUE(rig.conflictPaths().isEmpty());
    EXPECT_TRUE(readsBackWhole(folder));

    // Without a merge the request opens nothing.
    merge.requestAbortMergeCommand()->execute();
    EXPECT_FALSE(merge.abort()->isOpen());
}

// A hook that hangs while the merge commit is written, cancelled: the merge and the typed message stay, and the
// repository reads back whole.
TEST(MergeViewModelTest, AFinishCancelledInAHangingHookKeepsTheMergeAndTheMessage)
{
    TestRepository folder;
    conflictingMerge(folder);
    folder.write(u"a.txt"_s, sevenLines);
    folder.write(u"b.txt"_s, "b both\n");
    folder.git({ u"add"_s, u"a.txt"_s, u"b.txt"_s });
    const QString hook = folder.gitDir() + u"/hooks/commit-msg"_s;
    makeExecutable(hook, "#!/bin/sh\nsleep 30\n");
    const QString before = folder.head();
    MergeRig rig(folder);
    ViewModels::MergeViewModel& merge = rig.merge();
    merge.setMessage(u"Bring the feature in"_s);
    ASSERT_TRUE(merge.finishMergeCommand()->canExecute());

    merge.finishMergeCommand()->execute();
    ASSERT_TRUE(rig.repository().isWriting());
    QThread::msleep(300);
    rig.repository().writer().cancel();
    ASSERT_TRUE(runUntil([&] { return !rig.repository().isWriting(); }));
    rig.refresh();

    EXPECT_EQ(folder.head(), before);
    EXPECT_TRUE(inProgress(folder, u"MERGE_HEAD"_s));
    EXPECT_EQ(merge.message(), u"Bring the feature in"_s);
    EXPECT_EQ(locksAndPrivateIndexes(folder), QStringList());
    EXPECT_TRUE(readsBackWhole(folder));
}

enum class Way { Finish, Abort };

struct StoppedCase {
    std::string name;
    RepositoryState state;
    Way way;
    // The file git keeps while the operation runs.
    QString stateFile;
    // The abort question, as the user reads it (empty: checked elsewhere).
    QString abortText;
};

void PrintTo(const StoppedCase& stoppedCase, std::ostream* out)
{
    *out << stoppedCase.name;
}

class StoppedOperations : public testing::TestWithParam<StoppedCase> { };

// Each stopped operation, its conflict resolved by taking a side, is finished (or aborted after its question) to
// the end: git keeps no state of it, and the lists are empty.
TEST_P(StoppedOperations, AreFollowedToTheirEnd)
{
    const StoppedCase& stopped = GetParam();
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, stopped.state);
    const QString before = folder.git({ u"rev-parse"_s, u"main"_s }).text();
    ASSERT_TRUE(inProgress(folder, stopped.stateFile));
    MergeRig rig(folder);
    ASSERT_EQ(rig.conflictPaths(), QStringList { u"a.txt"_s });
    ASSERT_EQ(rig.selectedConflictPath(), u"a.txt"_s);

    const bool rebasing = stopped.state == RepositoryState::Rebasing;
    ViewModels::Command* finishCommand
        = rebasing ? rig.rebase().continueRebaseCommand() : rig.pick().finishPickCommand();
    ViewModels::Command* abortRequest
        = rebasing ? rig.rebase().requestAbortRebaseCommand() : rig.pick().requestAbortPickCommand();
    ViewModels::Confirmation<QString>* abort = rebasing ? rig.rebase().abort() : rig.pick().abort();
    EXPECT_FALSE(finishCommand->canExecute());

    if (stopped.way == Way::Abort) {
        abortRequest->execute();
        ASSERT_TRUE(abort->isOpen());
        EXPECT_EQ(abort->text(), stopped.abortText);
        finish(abort->confirmAsync());
        EXPECT_FALSE(abort->isOpen());
        EXPECT_EQ(folder.head(), before);
    } else {
        // The rebase keeps the user's replayed commit; a pick keeps the picked change (the user's side alone would
        // leave nothing to commit).
        ViewModels::Command* side = rebasing ? rig.resolution().useYoursCommand() : rig.resolution().useOtherCommand();
        ASSERT_TRUE(side->canExecute());
        MergeRig::run(side);
        EXPECT_TRUE(rig.conflictPaths().isEmpty()) << rig.shell.rig.statusBar->status().toStdString();
        EXPECT_EQ(rig.resolvedPaths(), QStringList { u"a.txt"_s });
        if (rebasing) {
            EXPECT_FALSE(rig.rebase().message().isEmpty());
        }
        ASSERT_TRUE(finishCommand->canExecute());
        MergeRig::run(finishCommand);
    }
    EXPECT_FALSE(inProgress(folder, stopped.stateFile));
    EXPECT_TRUE(rig.conflictPaths().isEmpty());
    EXPECT_TRUE(rig.resolvedPaths().isEmpty());
    EXPECT_FALSE(finishCommand->canExecute());
    EXPECT_TRUE(folder.git({ u"status"_s, u"--porcelain"_s }).text().isEmpty());
    EXPECT_TRUE(readsBackWhole(folder));
}

INSTANTIATE_TEST_SUITE_P(Operations, StoppedOperations,
    testing::Values(StoppedCase { .name = "rebase continued",
                        .state = RepositoryState::Rebasing,
                        .way = Way::Finish,
                        .stateFile = u"rebase-merge"_s },
        StoppedCase { .name = "rebase aborted",
            .state = RepositoryState::Rebasing,
            .way = Way::Abort,
            .stateFile = u"rebase-merge"_s,
            .abortText = u"Git puts the branch back where it was before the rebase. The commits replayed so far and "
                         u"the resolutions of this commit are dropped; the branch's own commits stay as they were."_s },
        StoppedCase { .name = "cherry-pick finished",
            .state = RepositoryState::CherryPicking,
            .way = Way::Finish,
            .stateFile = u"CHERRY_PICK_HEAD"_s },
        StoppedCase { .name = "cherry-pick aborted",
            .state = RepositoryState::CherryPicking,
            .way = Way::Abort,
            .stateFile = u"CHERRY_PICK_HEAD"_s,
            .abortText = u"Git puts the branch and its files back as they were before the cherry-pick. Resolutions "
                         u"made so far are discarded."_s },
        StoppedCase { .name = "revert finished",
            .state = RepositoryState::Reverting,
            .way = Way::Finish,
            .stateFile = u"REVERT_HEAD"_s },
        StoppedCase { .name = "revert aborted",
            .state = RepositoryState::Reverting,
            .way = Way::Abort,
            .stateFile = u"REVERT_HEAD"_s,
            .abortText = u"Git puts the branch and its files back as they were before the revert. Resolutions made "
                         u"so far are discarded."_s }),
    CaseName());

TEST(RebaseViewModelTest, SkippingTheStoppedCommitEndsTheRebaseWithoutIt)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, RepositoryState::Rebasing);
    MergeRig rig(folder);
    ASSERT_TRUE(rig.rebase().skipCommitCommand()->canExecute());

    MergeRig::run(rig.rebase().skipCommitCommand());

    EXPECT_FALSE(inProgress(folder, u"rebase-merge"_s));
    EXPECT_EQ(folder.head(), folder.git({ u"rev-parse"_s, u"other"_s }).text());
    EXPECT_TRUE(readsBackWhole(folder));
}

} // namespace
} // namespace Orvo::Tests
