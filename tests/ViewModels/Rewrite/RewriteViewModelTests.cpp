// The edit-commits dialog's view model over real repositories: what the plan refuses and says, messages of
// reworded, squashed and fixed-up groups, moving rows, a plan whose commits moved meanwhile, and 500 commits
// rewritten to the end exactly as planned.

#include "Application/Rebase/RewriteModel.h"
#include "Support/CaseNames.h"
#include "ViewModels/Rewrite/CommitActionRig.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::RewriteAction;
using ViewModels::RewriteViewModel;

// Opens the dialog from the commit with the subject, as the history's menu does.
void openFrom(PickerRig& rig, const TestRepository& folder, const QString& subject)
{
    // The function returns void because the ASSERT macros leave it with a plain return. The commit
    // must be selected before the request, which acts on the history's selection.
    choose(rig, folder, commitNamed(folder, subject));
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    ASSERT_TRUE(rewrite.requestRewriteCommand()->canExecute());
    PickerRig::run(rewrite.requestRewriteCommand());
    ASSERT_TRUE(rewrite.question()->isOpen());
}

// The subjects in plan order, oldest first, as the commits had them: a reworded row still answers
// its old subject.
QStringList rowSubjects(const RewriteViewModel& rewrite)
{
    QStringList subjects;
    for (const ViewModels::RewriteRow* row : rewrite.rows()->rows())
        subjects.append(row->subject());
    return subjects;
}

// One edit of a fresh plan and the refusal it must lead to. An empty refusal means that the plan
// can run.
struct PlanCase {
    std::string name;
    // Applied to the open dialog over "One", "Two", "Three".
    std::function<void(RewriteViewModel&)> edit;
    QString refusal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlanCase. Without it a failure would print the bytes of the struct instead of the case's name.
void PrintTo(const PlanCase& plan, std::ostream* out)
{
    *out << plan.name;
}

class RewritePlanTest : public testing::TestWithParam<PlanCase> { };

// Each case gets its own repository and dialog, so no edit carries over. The starting state is
// checked before the edit, because the cases address rows by index.
TEST_P(RewritePlanTest, TheRefusalNamesWhatKeepsThePlanFromRunning)
{
    const PlanCase& plan = GetParam();
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s, u"Three"_s });
    PickerRig rig(folder);
    openFrom(rig, folder, u"One"_s);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    EXPECT_EQ(rewrite.title(), u"Edit commits on main"_s);
    // Three commits lie above "Base", so the plan starts at HEAD~2, which is "One". "Base" itself
    // is not part of it.
    EXPECT_EQ(rewrite.question()->text(),
        u"3 commits, from "_s + folder.git({ u"rev-parse"_s, u"--short=7"_s, u"HEAD~2"_s }).text() + u" to the tip"_s);
    EXPECT_EQ(rowSubjects(rewrite), QStringList({ u"One"_s, u"Two"_s, u"Three"_s }));
    EXPECT_EQ(rewrite.selectedRow(), rewrite.rows()->rowAt(0));

    plan.edit(rewrite);
    EXPECT_EQ(rewrite.refusal(), plan.refusal);
    // Ties the button to the text: the confirmation is enabled exactly when there is no refusal to
    // show.
    EXPECT_EQ(rewrite.question()->confirmCommand()->canExecute(), plan.refusal.isEmpty());
}

// Four plans that are refused and two that can run. A single drop or a single move is enough to
// count as a change.
INSTANTIATE_TEST_SUITE_P(Plans, RewritePlanTest,
    testing::Values(PlanCase { .name = "NothingChanged",
                        .edit = [](RewriteViewModel&) {},
                        .refusal = u"Nothing changes yet. Move a commit, or choose what happens to one."_s },
        PlanCase { .name = "EveryCommitDropped",
            .edit =
                [](RewriteViewModel& rewrite) {
                    for (ViewModels::RewriteRow* row : rewrite.rows()->rows())
                        row->setAction(RewriteAction::Drop);
                },
            .refusal = u"Every commit would be dropped. To remove them all, reset the branch to the commit before "
                       u"them instead."_s },
        PlanCase { .name = "FirstKeptSquashed",
            .edit =
                [](RewriteViewModel& rewrite) {
                    // With "One" dropped, "Two" becomes the first commit kept although it is the
                    // second row. The rule therefore looks at the kept commits and not at the row
                    // index.
                    rewrite.rows()->rowAt(0)->setAction(RewriteAction::Drop);
                    rewrite.rows()->rowAt(1)->setAction(RewriteAction::Fixup);
                },
            .refusal
            = u"The first commit kept cannot be squashed or fixed up: there is no commit before it to join."_s },
        PlanCase { .name = "RewordEmptied",
            .edit =
                [](RewriteViewModel& rewrite) {
                    // The order matters: setMessage writes to the selected row, and a picked row
                    // ignores it, so the action and the selection come first. Blanks and line
                    // breaks alone count as an empty message.
                    rewrite.rows()->rowAt(1)->setAction(RewriteAction::Reword);
                    rewrite.setSelectedRow(rewrite.rows()->rowAt(1));
                    rewrite.setMessage(u"  \n "_s);
                },
            .refusal = u"A commit message cannot be empty."_s },
        PlanCase { .name = "OneDropped",
            .edit = [](RewriteViewModel& rewrite) { rewrite.rows()->rowAt(2)->setAction(RewriteAction::Drop); },
            .refusal = QString() },
        PlanCase { .name = "OneMoved",
            .edit = [](RewriteViewModel& rewrite) { rewrite.moveTo(rewrite.rows()->rowAt(2), 0); },
            .refusal = QString() }),
    CaseName());

// Takes one plan through several groupings and checks the message shown for each, then runs the
// last one: "Two" squashed into "One", with "Three" on its own.
TEST(RewriteViewModelTest, ASquashJoinsTheMessagesWithABlankLineAndAFixupShowsItsHeadsMessage)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s, u"Three"_s });
    // "Base" lies below the plan, so its id survives the rewrite and can still serve as the start
    // of the range read afterwards.
    const QString base = commitNamed(folder, u"Base"_s);
    PickerRig rig(folder);
    openFrom(rig, folder, u"One"_s);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;

    // A fixup under a pick shows the pick's message, not editable until the pick is reworded.
    rewrite.rows()->rowAt(2)->setAction(RewriteAction::Fixup);
    rewrite.setSelectedRow(rewrite.rows()->rowAt(2));
    EXPECT_TRUE(rewrite.rows()->rowAt(2)->isFolded());
    EXPECT_EQ(rewrite.message(), u"Two"_s);
    EXPECT_FALSE(rewrite.canEditMessage());
    rewrite.setMessage(u"ignored"_s);
    EXPECT_EQ(rewrite.message(), u"Two"_s);
    // The selection stays on the fixup in row 2. Rewording row 1, the head of its group, is what
    // makes the message editable.
    rewrite.rows()->rowAt(1)->setAction(RewriteAction::Reword);
    EXPECT_TRUE(rewrite.canEditMessage());

    // A squash group is always editable; until edited its message is the members' joined by a blank line.
    rewrite.rows()->rowAt(1)->setAction(RewriteAction::Squash);
    rewrite.rows()->rowAt(2)->setAction(RewriteAction::Pick);
    rewrite.setSelectedRow(rewrite.rows()->rowAt(1));
    EXPECT_TRUE(rewrite.canEditMessage());
    EXPECT_EQ(rewrite.message(), u"One\n\nTwo"_s);
    EXPECT_EQ(rewrite.refusal(), QString());

    PickerRig::run(rewrite.question()->confirmCommand());
    EXPECT_FALSE(rewrite.question()->isOpen());
    EXPECT_EQ(messagesAfter(folder, base), QStringList({ u"One\n\nTwo"_s, u"Three"_s }));
    // A finished rewrite leaves nothing changed, staged or untracked in the folder.
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
}

// Moves a row by command and by position. A row keeps its action when others move, so a squash
// joins whatever commit comes to stand before it.
TEST(RewriteViewModelTest, MovingARowSelectsItDiscardsEditedSquashMessagesAndStopsAtTheEnds)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s, u"Three"_s });
    const QString base = commitNamed(folder, u"Base"_s);
    PickerRig rig(folder);
    openFrom(rig, folder, u"One"_s);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    // The first row is selected on opening, so there is nowhere to go up.
    EXPECT_FALSE(rewrite.moveUpCommand()->canExecute());
    EXPECT_TRUE(rewrite.moveDownCommand()->canExecute());

    rewrite.rows()->rowAt(1)->setAction(RewriteAction::Squash);
    rewrite.setSelectedRow(rewrite.rows()->rowAt(1));
    rewrite.setMessage(u"Joined"_s);
    EXPECT_EQ(rewrite.message(), u"Joined"_s);

    // The pointer is held across both moves and compared with the selection, which shows that a
    // move reorders the rows and does not recreate them.
    ViewModels::RewriteRow* three = rewrite.rows()->rowAt(2);
    rewrite.setSelectedRow(three);
    EXPECT_FALSE(rewrite.moveDownCommand()->canExecute());
    rewrite.moveUpCommand()->execute();
    EXPECT_EQ(rowSubjects(rewrite), QStringList({ u"One"_s, u"Three"_s, u"Two"_s }));
    EXPECT_EQ(rewrite.selectedRow(), three);
    // Two now squashes into Three, and the message typed for the old group is gone.
    rewrite.setSelectedRow(rewrite.rows()->rowAt(2));
    EXPECT_EQ(rewrite.message(), u"Three\n\nTwo"_s);
    // From One, Three, Two to Three, One, Two. "Two" is still a squash and follows "One" again, so
    // its group is "One" and "Two" and the result has two commits.
    rewrite.moveTo(three, 0);
    EXPECT_EQ(rowSubjects(rewrite), QStringList({ u"Three"_s, u"One"_s, u"Two"_s }));
    EXPECT_EQ(rewrite.selectedRow(), three);
    EXPECT_FALSE(rewrite.moveUpCommand()->canExecute());

    PickerRig::run(rewrite.question()->confirmCommand());
    EXPECT_FALSE(rewrite.question()->isOpen());
    EXPECT_EQ(messagesAfter(folder, base), QStringList({ u"Three"_s, u"One\n\nTwo"_s }));
}

// The plan was made for "One" and "Two", and the branch gains a third commit before the
// confirmation. Running it anyway could lose the commit made outside.
TEST(RewriteViewModelTest, APlanWhoseCommitsMovedMeanwhileIsRefusedAndChangesNothing)
{
    const TestRepository folder = commitsOnMain({ u"One"_s, u"Two"_s });
    const QString base = commitNamed(folder, u"Base"_s);
    PickerRig rig(folder);
    openFrom(rig, folder, u"One"_s);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    rewrite.moveTo(rewrite.rows()->rowAt(1), 0);

    // Another program commits on the branch while the dialog is open.
    const QString outside = folder.commitFile(u"outside.txt"_s, "o\n", u"Outside"_s);
    PickerRig::waitFor(
        [&] { return rig.repository().snapshot() && rig.repository().snapshot()->head == outside; }, "the new commit");
    // The confirmation stays enabled after the branch has moved, so the mismatch is found when the
    // rewrite is run. The dialog then stays open with the reason.
    ASSERT_TRUE(rewrite.question()->confirmCommand()->canExecute());
    PickerRig::run(rewrite.question()->confirmCommand());

    EXPECT_TRUE(rewrite.question()->isOpen());
    EXPECT_EQ(rewrite.question()->message(),
        u"The branch no longer has exactly the commits the plan lists. Refresh and try again."_s);
    EXPECT_EQ(folder.head(), outside);
    EXPECT_EQ(subjectsAfter(folder, base), QStringList({ u"One"_s, u"Two"_s, u"Outside"_s }));
    // Git keeps this folder while such a rebase is in progress. Its absence shows that none was
    // left half done.
    EXPECT_FALSE(QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s));
}

// Builds the expected messages in the same pass that edits the plan, so both follow one set of
// rules. Of the 500 commits, 4 are dropped and 9 squashed, which leaves 487.
TEST(RewriteViewModelTest, FiveHundredCommitsAreRewrittenToTheEndExactlyAsPlanned)
{
    TestRepository folder = commitsOnMain({});
    const QString base = folder.head();
    addFileCommits(folder, u"main"_s, 500);
    PickerRig rig(folder);
    openFrom(rig, folder, u"Commit 1"_s);
    RewriteViewModel& rewrite = *rig.features().dialogs.rewrite;
    ASSERT_EQ(rewrite.rows()->count(), 500);

    // The newest commit goes first, every 100th is dropped, every 50th other one reworded, and the commit after
    // each reworded one is squashed into it.
    rewrite.moveTo(rewrite.rows()->rowAt(499), 0);
    QStringList expected;
    for (int index = 0; index < rewrite.rows()->count(); ++index) {
        ViewModels::RewriteRow* row = rewrite.rows()->rowAt(index);
        // Skips the seven characters of "Commit ", so "Commit 150" gives 150.
        const int number = row->subject().mid(7).toInt();
        // Commits 100, 200, 300 and 400 are dropped. The index check spares "Commit 500" in row 0,
        // which falls through to the next branch and is reworded.
        if (number % 100 == 0 && index > 0) {
            row->setAction(RewriteAction::Drop);
        } else if (number % 50 == 0) {
            row->setAction(RewriteAction::Reword);
            rewrite.setSelectedRow(row);
            rewrite.setMessage(u"Reworded "_s + QString::number(number));
            expected.append(u"Reworded "_s + QString::number(number));
        } else if (number % 50 == 1 && number > 1) {
            row->setAction(RewriteAction::Squash);
            expected.last() += u"\n\n"_s + row->subject();
        } else {
            expected.append(row->subject());
        }
    }
    // The squashes joined the reworded messages: the group's message is now the joined one.
    ASSERT_EQ(rewrite.refusal(), QString());

    PickerRig::run(rewrite.question()->confirmCommand());
    EXPECT_FALSE(rewrite.question()->isOpen());
    // Compares whole messages and not just subjects, as the text joined by a squash sits below the
    // first line.
    EXPECT_EQ(messagesAfter(folder, base), expected);
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.gitDir() + u"/rebase-merge"_s));
    EXPECT_FALSE(QFileInfo::exists(folder.gitDir() + u"/orvo-rebase"_s));
}

} // namespace
} // namespace Orvo::Tests
