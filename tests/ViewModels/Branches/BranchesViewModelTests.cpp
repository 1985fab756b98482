// The branch picker's view model over real repositories: the list and its filter, Enter in the search box, the
// cut-off catalog, deleting merged, unmerged and remote branches, the create and rename dialogs and their name rules.

#include "Application/Live/HistoryModel.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"

#include <QByteArray>

#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::BranchesViewModel;
using ViewModels::BranchList;
using ViewModels::BranchRow;

QStringList namesOf(const QList<ViewModels::BranchRowPointer>& rows)
{
    QStringList names;
    for (const ViewModels::BranchRowPointer& row : rows)
        names.append(row->name());
    return names;
}

// Wraps a copy of the row itself, not the pointer, which is the form the row commands are given as
// their parameter.
QVariant parameterOf(const ViewModels::BranchRowPointer& row)
{
    return QVariant::fromValue(*row);
}

// Searches the current, local and remote rows alike. A missing name throws, so a test stops here
// with the name and does not go on with a null row.
ViewModels::BranchRowPointer rowNamed(const BranchList& list, const QString& name)
{
    for (const ViewModels::BranchRowPointer& row : list.allRows())
        if (row->name() == name)
            return row;
    throw std::runtime_error("no branch row " + name.toStdString());
}

// Asks Git and not the view model, so a check on it proves what happened in the repository. The
// text is empty when HEAD is detached.
QString currentBranch(const TestRepository& folder)
{
    return folder.git({ u"branch"_s, u"--show-current"_s }).text();
}

TEST(BranchesViewModelTest, ListsTheCurrentLocalAndRemoteRowsAndFiltersWithoutNewRows)
{
    const BranchFolders folders;
    PickerRig rig(folders.folder);
    BranchesViewModel& branches = *rig.features().branches;
    // Typed before the picker opens: opening must drop the old search and show the whole list.
    branches.setBranchSearch(u"left over"_s);
    PickerRig::run(branches.openBranchPickerCommand());

    EXPECT_EQ(branches.branchSearch(), QString());
    const BranchList::Pointer all = branches.visible();
    // With no search text the visible list is the very list of all rows, not a filtered copy.
    EXPECT_EQ(all, branches.rows());
    ASSERT_TRUE(all->hasCurrent());
    EXPECT_EQ(all->current()->name(), u"main"_s);
    EXPECT_TRUE(all->current()->isCurrent);
    EXPECT_FALSE(all->current()->canDelete());
    // The current branch is kept apart, so main is missing from the local rows.
    EXPECT_EQ(namesOf(all->local()), (QStringList { u"done"_s, u"feature/x"_s, u"wip"_s }));
    ASSERT_EQ(all->remoteGroups().size(), 1);
    EXPECT_EQ(all->remoteGroups().front().title(), u"REMOTE · origin"_s);
    EXPECT_EQ(namesOf(all->remoteGroups().front().rows), (QStringList { u"origin/feature/x"_s, u"origin/main"_s }));
    EXPECT_FALSE(all->remoteGroups().front().rows.front()->canRename());
    EXPECT_EQ(branches.truncatedText(), QString());

    // One text has spaces around it and both mix upper and lower case, so the search must trim and
    // ignore case. Each finds feature/x and its remote counterpart, and leaves out the current
    // main.
    for (const QString& typed : { u" FEAT "_s, u"fEaT"_s }) {
        branches.setBranchSearch(typed);
        const BranchList::Pointer found = branches.visible();
        EXPECT_FALSE(found->hasCurrent()) << typed.toStdString();
        EXPECT_EQ(namesOf(found->local()), QStringList { u"feature/x"_s });
        ASSERT_EQ(found->remoteGroups().size(), 1);
        EXPECT_EQ(namesOf(found->remoteGroups().front().rows), QStringList { u"origin/feature/x"_s });
        // The same row objects as the whole list's.
        EXPECT_EQ(found->local().front(), rowNamed(*all, u"feature/x"_s));
    }

    branches.setBranchSearch(u"zzz"_s);
    EXPECT_FALSE(branches.visible()->hasAny());
    // A remote without a matching row drops out with its title, so no empty group is left.
    EXPECT_TRUE(branches.visible()->remoteGroups().isEmpty());
    // Enter without a match must do nothing, so main stays checked out.
    PickerRig::run(branches.switchToFirstMatchCommand());
    EXPECT_EQ(currentBranch(folders.folder), u"main"_s);

    // Clearing the text brings back the same list object as before the search.
    branches.setBranchSearch(QString());
    EXPECT_EQ(branches.visible(), all);
}

TEST(BranchesViewModelTest, EnterSwitchesToTheFirstLocalRowOrElseTheFirstRemoteOne)
{
    const BranchFolders folders;
    PickerRig rig(folders.folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    // Set open explicitly, so that the check after the command shows the switch closed it.
    branches.setIsPickerOpen(true);

    PickerRig::run(branches.switchToFirstMatchCommand());
    EXPECT_FALSE(branches.isPickerOpen());
    // The first local row in the list order is done. The current branch main stands above it but
    // is not a candidate.
    EXPECT_EQ(currentBranch(folders.folder), u"done"_s);

    // Only a remote branch matches: its local branch is created and checked out.
    folders.folder.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main:only-there"_s });
    // These Git commands run outside the view model, so the new branch shows up only with a later
    // list. The wait below keeps the picker from being searched too early.
    folders.folder.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    PickerRig::waitFor([&] { return branches.rows()->filter(u"only-there")->hasAny(); }, "the fetched branch");
    PickerRig::run(branches.openBranchPickerCommand());
    branches.setBranchSearch(u"only-there"_s);
    // Without this the switch could take a local row and the remote path would go untried.
    ASSERT_FALSE(branches.visible()->hasLocal());
    PickerRig::run(branches.switchToFirstMatchCommand());
    // The new local branch has the remote one's name without the origin/ in front.
    EXPECT_EQ(currentBranch(folders.folder), u"only-there"_s);
}

TEST(BranchesViewModelTest, AListCutAtFiveThousandSaysSo)
{
    // Asks for one branch more than the 5,000 the sentence names, so the list has to be cut.
    const TestRepository folder = pickerRepositoryWithBranches(5001);
    PickerRig rig(folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());

    EXPECT_EQ(branches.truncatedText(), u"Showing the first 5,000 branches."_s);
}

TEST(BranchesViewModelTest, DeletesAMergedBranchAtOnceAndAsksBeforeLosingCommits)
{
    const BranchFolders folders;
    PickerRig rig(folders.folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    // Holds on to the list from before the deletions, so the later steps can take their rows from
    // it whatever newer list arrives.
    const BranchList::Pointer all = branches.rows();

    // done is merged, so no commits can be lost: it goes without the confirmation opening.
    PickerRig::run(branches.requestDeleteCommand(), parameterOf(rowNamed(*all, u"done"_s)));
    EXPECT_FALSE(branches.deleteConfirmation()->isOpen());
    EXPECT_TRUE(folders.folder.git({ u"branch"_s, u"--list"_s, u"done"_s }).text().isEmpty());

    const ViewModels::BranchRowPointer wip = rowNamed(*all, u"wip"_s);
    // For an unmerged branch the request only opens the confirmation. The branch must still be
    // there until confirmAsync has run.
    PickerRig::run(branches.requestDeleteCommand(), parameterOf(wip));
    ASSERT_TRUE(branches.deleteConfirmation()->isOpen());
    EXPECT_EQ(wip->deleteText(),
        u"wip is not fully merged. Removing it discards commits that exist on no other branch; Git keeps them in the "
        "reflog for a while."_s);
    EXPECT_EQ(branches.deleteConfirmation()->text(), u"Remove the local branch wip."_s);
    EXPECT_FALSE(folders.folder.git({ u"branch"_s, u"--list"_s, u"wip"_s }).text().isEmpty());
    // Waits for the deletion to end, since the checks after it read the repository directly.
    finish(branches.deleteConfirmation()->confirmAsync());
    EXPECT_FALSE(branches.deleteConfirmation()->isOpen());
    EXPECT_TRUE(folders.folder.git({ u"branch"_s, u"--list"_s, u"wip"_s }).text().isEmpty());

    // A remote branch always asks, and is deleted on its remote.
    const ViewModels::BranchRowPointer remote = rowNamed(*all, u"origin/feature/x"_s);
    PickerRig::run(branches.requestDeleteCommand(), parameterOf(remote));
    ASSERT_TRUE(branches.deleteConfirmation()->isOpen());
    EXPECT_EQ(branches.deleteConfirmation()->text(), u"Remove origin/feature/x from origin."_s);
    finish(branches.deleteConfirmation()->confirmAsync());
    // Looked up in the origin repository itself; a missing tracking branch in the local one would
    // not prove the deletion there.
    EXPECT_TRUE(folders.origin.git({ u"branch"_s, u"--list"_s, u"feature/x"_s }).text().isEmpty());

    // The current branch's row does nothing.
    PickerRig::run(branches.requestDeleteCommand(), parameterOf(all->current()));
    EXPECT_FALSE(branches.deleteConfirmation()->isOpen());
    EXPECT_EQ(currentBranch(folders.folder), u"main"_s);
}

// An empty sentence does not mean a valid name: a blank name is refused without a complaint, so
// valid is stated on its own.
struct NameCase {
    const char* name;
    QString typed;
    QString sentence;
    bool valid;
};

void PrintTo(const NameCase& item, std::ostream* out)
{
    *out << item.name;
}

class BranchNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(BranchNameTest, TheCreateDialogShowsTheRuleTheNameBreaks)
{
    const TestRepository folder = pickerRepository();
    // Gives the nesting cases an existing branch to collide with, both from above and from below.
    folder.git({ u"branch"_s, u"feature/login"_s });
    PickerRig rig(folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    PickerRig::run(branches.openCreateBranchCommand());
    ASSERT_TRUE(branches.draft()->isOpen());

    branches.draft()->setName(GetParam().typed);

    EXPECT_EQ(branches.draft()->nameError(), GetParam().sentence);
    EXPECT_EQ(branches.draft()->isValid(), GetParam().valid);
    // The command must follow the draft's validity, so that a refused name cannot be submitted.
    EXPECT_EQ(branches.createBranchCommand()->canExecute(), GetParam().valid);
}

// The long name has 256 characters, one over the limit. Nesting is refused in both directions,
// because Git cannot keep feature and feature/login as branches side by side. FEATURE/LOGIN/X
// collides with feature/login although the case differs, and the sentence shows each name as it
// was written. Likewise con is caught in lower case and as the last part of a path.
INSTANTIATE_TEST_SUITE_P(Names, BranchNameTest,
    testing::Values(NameCase { "blank", u"   "_s, QString(), false }, NameCase { "plain", u"topic"_s, QString(), true },
        NameCase { "space", u"my topic"_s, u"Branch names cannot contain spaces."_s, false },
        NameCase { "too_long", QString(256, u'a'), u"Branch names can have at most 255 characters."_s, false },
        NameCase { "leading_dash", u"-x"_s,
            u"A branch name cannot start with '-' or '/', or end with '/', '.' or '.lock'."_s, false },
        NameCase { "lock", u"x.lock"_s,
            u"A branch name cannot start with '-' or '/', or end with '/', '.' or '.lock'."_s, false },
        NameCase { "dots", u"a..b"_s,
            u"Branch names cannot contain '..', '~', '^', ':', '?', '*', '[', '\\' or '@{'."_s, false },
        NameCase { "reflog", u"a@{1"_s,
            u"Branch names cannot contain '..', '~', '^', ':', '?', '*', '[', '\\' or '@{'."_s, false },
        NameCase {
            "hidden_part", u"a/.b"_s, u"Parts of a branch name cannot start with '.' or end with '.lock'."_s, false },
        NameCase { "dotted_part", u"a./b"_s, u"Parts of a branch name cannot end with '.' on Windows."_s, false },
        NameCase { "device", u"x/con"_s,
            u"Parts of a branch name cannot be a name Windows keeps for a device, such as CON, NUL or COM1."_s, false },
        NameCase { "taken", u"main"_s, u"A branch with this name already exists."_s, false },
        NameCase {
            "nests_above", u"feature"_s, u"A branch cannot be named feature while feature/login exists."_s, false },
        NameCase { "nests_below_any_case", u"FEATURE/LOGIN/X"_s,
            u"A branch cannot be named FEATURE/LOGIN/X while feature/login exists."_s, false }),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(BranchesViewModelTest, CreatesABranchAtAHistoryCommitAndSwitchesToIt)
{
    const BranchFolders folders;
    // Read from Git as a full hash, to be compared later with the start point and with the new
    // HEAD.
    const QString first = folders.folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
    PickerRig rig(folders.folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());

    // Without a start point the dialog starts at the current HEAD.
    PickerRig::run(branches.openCreateBranchCommand());
    ASSERT_FALSE(branches.draft()->startPoints().isEmpty());
    EXPECT_EQ(branches.draft()->selectedStartPoint(), branches.draft()->startPoints().front());
    EXPECT_EQ(branches.draft()->subtitle(), u"Create a local branch from the current branch."_s);
    branches.cancelCreateBranchCommand()->execute();
    EXPECT_FALSE(branches.draft()->isOpen());

    // The commit can be selected only once the history is loaded. At least two commits are needed,
    // because the one wanted is the parent of HEAD.
    rig.navigator().setSection(Domain::WorkspaceSection::History);
    PickerRig::waitFor([&] { return rig.repository().history().page().commits.size() >= 2; }, "the history");
    finish(rig.repository().history().selectAsync(first));
    ASSERT_TRUE(branches.createBranchFromCommitCommand()->canExecute());
    PickerRig::run(branches.createBranchFromCommitCommand());
    ViewModels::BranchDraft& draft = *branches.draft();
    ASSERT_TRUE(draft.isOpen());
    // The list still begins with the current HEAD, and the selected commit follows it as the
    // chosen entry.
    ASSERT_GE(draft.startPoints().size(), 2);
    EXPECT_EQ(draft.startPoints().at(0)->display(), u"main · current HEAD"_s);
    EXPECT_EQ(draft.selectedStartPoint(), draft.startPoints().at(1));
    EXPECT_EQ(draft.selectedStartPoint()->startPoint().ref, first);

    // A branch list arriving meanwhile keeps the commit chosen and checks the name against the new branches.
    draft.setName(u"from-first"_s);
    EXPECT_TRUE(draft.isValid());
    // Made behind the dialog's back. The name turns invalid only when the new branch list arrives,
    // hence the wait.
    folders.folder.git({ u"branch"_s, u"from-first"_s, u"main"_s });
    PickerRig::waitFor([&] { return !draft.isValid(); }, "the new branch list");
    EXPECT_EQ(draft.nameError(), u"A branch with this name already exists."_s);
    EXPECT_EQ(draft.selectedStartPoint()->startPoint().ref, first);

    // The spaces around the name are dropped: the branch is created as at-first.
    draft.setName(u" at-first "_s);
    PickerRig::run(branches.createBranchCommand());
    EXPECT_FALSE(draft.isOpen());
    EXPECT_EQ(currentBranch(folders.folder), u"at-first"_s);
    // HEAD at the chosen commit shows that the branch started there and not at main.
    EXPECT_EQ(folders.folder.head(), first);
}

TEST(BranchesViewModelTest, RenamesOnlyToANewFreeName)
{
    const BranchFolders folders;
    PickerRig rig(folders.folder);
    BranchesViewModel& branches = *rig.features().branches;
    PickerRig::run(branches.openBranchPickerCommand());
    // Opened by hand so that the check below shows the rename request closing the picker.
    branches.setIsPickerOpen(true);

    // Run without waiting: the dialog has to be open as soon as the command returns.
    branches.requestRenameCommand()->execute(parameterOf(rowNamed(*branches.rows(), u"feature/x"_s)));
    ViewModels::BranchRenameDraft& rename = *branches.rename();
    EXPECT_FALSE(branches.isPickerOpen());
    ASSERT_TRUE(rename.isOpen());
    EXPECT_EQ(rename.name(), u"feature/x"_s);
    EXPECT_EQ(rename.subtitle(), u"Give feature/x a new name. Its commits and its upstream stay as they are."_s);
    // The old name, also with spaces around it, is no mistake and shows no sentence, but there is
    // nothing to rename, so the command stays off.
    for (const QString& same : { u"feature/x"_s, u"  feature/x "_s }) {
        rename.setName(same);
        EXPECT_TRUE(rename.isUnchanged());
        EXPECT_EQ(rename.nameError(), QString());
        EXPECT_FALSE(branches.renameBranchCommand()->canExecute());
    }
    // Its own old name may nest with the new one.
    rename.setName(u"feature/x/y"_s);
    // Creating feature/x/y beside feature/x would be refused. A rename takes the old name away, so
    // the two never exist together.
    EXPECT_EQ(rename.nameError(), QString());
    rename.setName(u"wip"_s);
    EXPECT_EQ(rename.nameError(), u"A branch with this name already exists."_s);

    rename.setName(u"feature/y"_s);
    PickerRig::run(branches.renameBranchCommand());
    EXPECT_FALSE(rename.isOpen());
    // Lists what is left under feature/. The single line proves both that the new name exists and
    // that the old one is gone.
    EXPECT_EQ(folders.folder.git({ u"branch"_s, u"--list"_s, u"feature/*"_s, u"--format=%(refname:short)"_s }).text(),
        u"feature/y"_s);
}

} // namespace
} // namespace Orvo::Tests
