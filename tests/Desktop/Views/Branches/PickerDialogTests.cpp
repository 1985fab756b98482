// The branch, tag, go-to and keep-commits dialogs, each alone in a window over the real view models, driven by real
// keys and clicks: Escape closes a dialog, a name git cannot take keeps it open with its sentence and Enter inert,
// and Enter on a good name does the write; the two delete questions start on "Cancel" and delete on their button.

#include "Application/Live/HistoryModel.h"
#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Reads the repository directly, so the cases judge what git has recorded and not what a view
// model reports.
QString git(const TestRepository& folder, const QStringList& arguments)
{
    return folder.git(arguments).text();
}

// Shows History and selects the commit there, as a click on its row does.
void selectInHistory(PickerRig& rig, const QString& id)
{
    // The section is shown before the wait, and the commit is selected once the page holds it, so
    // the selection never names a commit that is not loaded.
    rig.navigator().setSection(Domain::WorkspaceSection::History);
    PickerRig::waitFor(
        [&] {
            const auto& commits = rig.repository().history().page().commits;
            return std::any_of(commits.cbegin(), commits.cend(), [&id](const auto& commit) { return commit.id == id; });
        },
        "the commit in the history");
    finish(rig.repository().history().selectAsync(id));
}

// Finds a row by its branch name once the picker command has listed the branches. It hands out a
// copy, so there is no null to return, and a missing name throws instead.
ViewModels::BranchRow rowNamed(ViewModels::BranchesViewModel& branches, const QString& name)
{
    PickerRig::run(branches.openBranchPickerCommand());
    for (const ViewModels::BranchRowPointer& row : branches.rows()->allRows())
        if (row->name() == name)
            return *row;
    throw std::runtime_error("no branch row " + name.toStdString());
}

// Maps a case's property name to the view model it takes. Two names are compared, and whatever is
// left gets goTo.
QObject* viewModelOf(PickerRig& rig, const QString& property)
{
    const ViewModels::WorkspaceFeatures& features = rig.features();
    if (property == u"branches"_s)
        return features.branches;
    if (property == u"tags"_s)
        return features.tags;
    return features.goTo;
}

// One dialog that asks for a name, described by data so that a single test body can drive them
// all. The strings for the editor, the error and the confirm button are object names to look up in
// the view; the sentence is the text that must be shown.
struct FormCase {
    const char* name;
    QString view;
    // The view's property that takes the view model: "branches", "tags" or "goTo".
    QString property;
    // What the repository holds besides main's first commit.
    std::function<void(TestRepository&)> prepare;
    // Called twice in each test, the second time after Escape, so it must also work on a
    // repository and view models that it has already touched.
    std::function<void(PickerRig&, const TestRepository&)> open;
    QString editor;
    QString bad;
    QString error;
    QString sentence;
    QString confirm;
    QString good;
    // Whether the repository shows the write done.
    std::function<bool(const TestRepository&)> done;
};

void PrintTo(const FormCase& item, std::ostream* out)
{
    *out << item.name;
}

class PickerFormDialogTest : public testing::TestWithParam<FormCase> { };

TEST_P(PickerFormDialogTest, EscapeClosesABadNameKeepsItOpenAndEnterWritesAGoodOne)
{
    const FormCase& item = GetParam();
    TestRepository folder = pickerRepository();
    // Done before the view models are made, so they meet the repository in its finished state.
    item.prepare(folder);
    PickerRig picker(folder);
    ViewRig rig(item.view, { { item.property, QVariant::fromValue(viewModelOf(picker, item.property)) } });
    const auto isOpen = [&] { return rig.view().property("isOpen").toBool(); };

    // The dialog's fields are made when it first opens.
    item.open(picker, folder);
    ASSERT_TRUE(runUntil(isOpen));
    // The lookup has to follow the first opening. The same pointer is used after the second one,
    // as the fields stay once they are made.
    QQuickItem* editor = rig.item(item.editor);
    ASSERT_NE(editor, nullptr);
    // Keys go to whatever has the focus, so the test waits for the editor to have it before
    // pressing Escape.
    ASSERT_TRUE(runUntil([&] { return isOpen() && editor->hasActiveFocus(); }));
    rig.press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));

    item.open(picker, folder);
    ASSERT_TRUE(runUntil([&] { return isOpen() && editor->hasActiveFocus(); }));
    // Selects what the editor holds, so the typed name replaces it instead of being added to it.
    rig.press(Qt::Key_A, Qt::ControlModifier);
    typeKeys(&rig.window(), item.bad);
    QQuickItem* error = rig.item(item.error);
    QQuickItem* confirm = rig.item(item.confirm);
    // The name is judged after the keys arrive, so both signs of a refusal are waited for before
    // Enter is tried.
    ASSERT_TRUE(runUntil([&] { return error->isVisible() && !confirm->isEnabled(); }));
    EXPECT_EQ(error->property("text").toString(), item.sentence);
    rig.press(Qt::Key_Return);
    // Gives a write that was wrongly started the chance to show before the dialog and the
    // repository are checked.
    rig.settle();
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(item.done(folder));

    rig.press(Qt::Key_A, Qt::ControlModifier);
    typeKeys(&rig.window(), item.good);
    // Enter is pressed once the button is enabled again; sooner, it would be as inert as it was
    // for the bad name.
    ASSERT_TRUE(runUntil([&] { return !error->isVisible() && confirm->isEnabled(); }));
    rig.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    // The dialog may close before git has finished, so the result in the repository has its own
    // wait.
    PickerRig::waitFor([&] { return item.done(folder); }, "the write");
}

// Two commits on main, "one" and "two" at the first.
void twoBranchesBehind(TestRepository& folder)
{
    // Both branches are made before the second commit, so they stay at the first one while main
    // moves on. HEAD~1 then names a commit with two branches.
    folder.git({ u"branch"_s, u"one"_s });
    folder.git({ u"branch"_s, u"two"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
}

// A detached HEAD two commits past main's first, which no branch holds; "other" beside main.
void detachedWithTwoCommits(TestRepository& folder)
{
    // Made while main is checked out, so "other" stands at main's commit. The commits after the
    // detach move HEAD alone.
    folder.git({ u"branch"_s, u"other"_s });
    folder.git({ u"checkout"_s, u"--quiet"_s, u"--detach"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"Lost one"_s);
    folder.commitFile(u"c.txt"_s, "c\n", u"Lost two"_s);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PickerFormDialogTest,
    testing::Values(FormCase { "CreateBranch", u"CreateBranchDialog"_s, u"branches"_s,
                        [](TestRepository& folder) {
                            // Git treats branch names like paths, so with feature/login present
                            // there cannot also be a branch called feature.
                            folder.git({ u"branch"_s, u"feature/login"_s });
                        },
                        [](PickerRig& rig, const TestRepository&) {
                            PickerRig::run(rig.features().branches->openCreateBranchCommand());
                        },
                        u"NewBranchNameEditor"_s, u"feature"_s, u"NewBranchNameError"_s,
                        u"A branch cannot be named feature while feature/login exists."_s,
                        u"ConfirmCreateBranchButton"_s, u"topic"_s,
                        [](const TestRepository& folder) {
                            return git(folder, { u"branch"_s, u"--show-current"_s }) == u"topic"_s;
                        } },
        FormCase { "RenameBranch", u"RenameBranchDialog"_s, u"branches"_s,
            [](TestRepository& folder) {
                folder.git({ u"branch"_s, u"topic"_s });
            },
            [](PickerRig& rig, const TestRepository&) {
                ViewModels::BranchesViewModel& branches = *rig.features().branches;
                branches.requestRenameCommand()->execute(QVariant::fromValue(rowNamed(branches, u"topic"_s)));
            },
            u"RenameBranchEditor"_s, u"main"_s, u"RenameBranchError"_s, u"A branch with this name already exists."_s,
            u"ConfirmRenameBranchButton"_s, u"renamed"_s,
            [](const TestRepository& folder) {
                // Compares the whole list: topic must be gone, renamed present and main untouched.
                // Git sorts the names, so main comes first.
                return git(folder, { u"branch"_s, u"--format=%(refname:short)"_s }) == u"main\nrenamed"_s;
            } },
        FormCase { "CreateTag", u"CreateTagDialog"_s, u"tags"_s, [](TestRepository&) {},
            [](PickerRig& rig, const TestRepository& folder) {
                // The new tag goes on the selected commit, so one has to be selected before the
                // dialog is opened.
                selectInHistory(rig, folder.head());
                rig.features().tags->openCreateTagCommand()->execute();
            },
            u"NewTagNameEditor"_s, u"v1 0"_s, u"NewTagNameError"_s, u"Tag names cannot contain spaces."_s,
            u"ConfirmCreateTagButton"_s, u"v1.0"_s,
            [](const TestRepository& folder) {
                return git(folder, { u"tag"_s, u"--list"_s }) == u"v1.0"_s;
            } },
        FormCase { "GoToACommitOfTwoBranches", u"GoToCommitDialog"_s, u"goTo"_s, twoBranchesBehind,
            [](PickerRig& rig, const TestRepository& folder) {
                // This is the first commit, where both "one" and "two" stand, so there is no
                // single branch to go to and the dialog asks for a new name.
                selectInHistory(rig, git(folder, { u"rev-parse"_s, u"HEAD~1"_s }));
                PickerRig::run(rig.features().goTo->goToSelectedCommitCommand());
            },
            u"GoToBranchNameEditor"_s, u"one"_s, u"GoToBranchNameError"_s, u"A branch with this name already exists."_s,
            u"CreateBranchAtCommitButton"_s, u"at-first"_s,
            [](const TestRepository& folder) {
                return git(folder, { u"branch"_s, u"--show-current"_s }) == u"at-first"_s;
            } },
        FormCase { "KeepTwoDetachedCommits", u"KeepCommitsDialog"_s, u"goTo"_s, detachedWithTwoCommits,
            [](PickerRig& rig, const TestRepository& folder) {
                ViewModels::GoToCommitViewModel& goTo = *rig.features().goTo;
                // On the first call the target is closed, so main's commit is chosen and the new
                // branch there is named "again". Escape closes only the question about the
                // commits, so on the second call the target is still open and this part is
                // skipped.
                if (!goTo.target()->isOpen()) {
                    selectInHistory(rig, git(folder, { u"rev-parse"_s, u"main"_s }));
                    PickerRig::run(goTo.goToSelectedCommitCommand());
                    goTo.target()->setName(u"again"_s);
                }
                // Going to the new branch would leave the two detached commits without one, so
                // this brings up the question, whose title must count both.
                PickerRig::run(goTo.createBranchAtCommitCommand());
                EXPECT_EQ(goTo.keepCommitsTitle(), u"Keep 2 commits?"_s);
            },
            u"KeepBranchNameEditor"_s, u"main"_s, u"KeepBranchNameError"_s,
            u"A branch with this name already exists."_s, u"KeepCommitsButton"_s, u"kept"_s,
            [](const TestRepository& folder) {
                // Two results are needed: "kept" holds the commits left behind, and "again" is the
                // branch now checked out. The first command prints nothing while "kept" does not
                // exist.
                return git(folder, { u"for-each-ref"_s, u"--format=%(refname)"_s, u"refs/heads/kept"_s })
                    == u"refs/heads/kept"_s
                    && git(folder, { u"branch"_s, u"--show-current"_s }) == u"again"_s;
            } }),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// One delete question. The cancel and confirm strings are object names of buttons, and the ask
// step runs twice, since the first answer keeps the item.
struct QuestionCase {
    const char* name;
    QString view;
    QString property;
    std::function<void(TestRepository&)> prepare;
    std::function<void(PickerRig&)> ask;
    QString title;
    QString cancel;
    QString confirm;
    std::function<bool(const TestRepository&)> gone;
};

void PrintTo(const QuestionCase& item, std::ostream* out)
{
    *out << item.name;
}

class PickerQuestionTest : public testing::TestWithParam<QuestionCase> { };

TEST_P(PickerQuestionTest, StartsOnCancelSoEnterKeepsAndItsButtonDeletes)
{
    const QuestionCase& item = GetParam();
    TestRepository folder = pickerRepository();
    item.prepare(folder);
    PickerRig picker(folder);
    ViewRig rig(item.view, { { item.property, QVariant::fromValue(viewModelOf(picker, item.property)) } });
    const auto isOpen = [&] { return rig.view().property("isOpen").toBool(); };

    item.ask(picker);
    // The button is looked up only once the dialog is open, thanks to the order of the two
    // conditions. Waiting for its focus matters, as the Enter below goes to the focused item.
    ASSERT_TRUE(runUntil([&] { return isOpen() && rig.item(item.cancel)->hasActiveFocus(); }));
    EXPECT_EQ(rig.view().property("title").toString(), item.title);
    rig.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    EXPECT_FALSE(item.gone(folder));

    item.ask(picker);
    ASSERT_TRUE(runUntil([&] { return isOpen(); }));
    // Clicked by its own name, because Enter has just been shown to mean "Cancel".
    ASSERT_TRUE(rig.click(item.confirm));
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    // There is no wait here: by the time the dialog has closed, the deletion must already be done.
    EXPECT_TRUE(item.gone(folder));
}

INSTANTIATE_TEST_SUITE_P(Questions, PickerQuestionTest,
    testing::Values(QuestionCase { "AnUnmergedBranch", u"DeleteBranchDialog"_s, u"branches"_s,
                        [](TestRepository& folder) {
                            // The commit made on wip is not on main, which makes the branch an
                            // unmerged one. Switching back to main matters too, since git does not
                            // delete the branch that is checked out.
                            folder.git({ u"switch"_s, u"--quiet"_s, u"-c"_s, u"wip"_s });
                            folder.commitFile(u"c.txt"_s, "c\n", u"Unmerged"_s);
                            folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
                        },
                        [](PickerRig& rig) {
                            ViewModels::BranchesViewModel& branches = *rig.features().branches;
                            PickerRig::run(
                                branches.requestDeleteCommand(), QVariant::fromValue(rowNamed(branches, u"wip"_s)));
                        },
                        u"Delete branch"_s, u"CancelDeleteBranchButton"_s, u"ConfirmDeleteBranchButton"_s,
                        [](const TestRepository& folder) {
                            return git(folder, { u"branch"_s, u"--list"_s, u"wip"_s }).isEmpty();
                        } },
        QuestionCase { "ATag", u"DeleteTagDialog"_s, u"tags"_s,
            [](TestRepository& folder) {
                folder.git({ u"tag"_s, u"v1"_s });
            },
            [](PickerRig& rig) {
                ViewModels::TagsViewModel& tags = *rig.features().tags;
                // The list fills some time after the view model is made, and front() needs at
                // least one entry. With v1 as the repository's tag, the first entry is the one to
                // delete.
                PickerRig::waitFor([&] { return !tags.visible().isEmpty(); }, "the tag list");
                tags.requestDeleteCommand()->execute(QVariant::fromValue(tags.visible().front()));
            },
            u"Delete tag v1?"_s, u"CancelDeleteTagButton"_s, u"ConfirmDeleteTagButton"_s,
            [](const TestRepository& folder) {
                return git(folder, { u"tag"_s, u"--list"_s }).isEmpty();
            } }),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
