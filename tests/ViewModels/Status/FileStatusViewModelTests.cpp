// The file status lists over a real repository: the rows and their texts, staging and unstaging the selected
// rows, and the selection kept while the status is read again after edits made outside.

#include "Support/TestRepository.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(FileStatusViewModelTest, ListsTheUnstagedAndStagedFilesWithTheirCodesAndTexts)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);

    // The paths come in sorted order, tracked and untracked files mixed. Later checks rely on it
    // when they address a row by its position.
    EXPECT_EQ(StatusPageRig::pathsOf(*rig.lists().unstagedFiles()),
        (QStringList { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s }));
    EXPECT_EQ(StatusPageRig::pathsOf(*rig.lists().stagedFiles()), QStringList { u"new.txt"_s });
    EXPECT_EQ(rig.lists().unstagedFiles()->count(), 4);
    EXPECT_EQ(rig.lists().stagedFiles()->count(), 1);
    EXPECT_FALSE(rig.lists().stagedEmpty());
    EXPECT_FALSE(rig.lists().unstagedEmpty());

    const ViewModels::StatusRow modified = rig.row(false, u"a.txt"_s);
    EXPECT_EQ(modified.code(), u"M"_s);
    EXPECT_EQ(modified.description(), u"Modified"_s);
    EXPECT_EQ(modified.source(), u"Unstaged · working tree"_s);
    // The dash stands for a missing original path, since this file was not renamed.
    EXPECT_EQ(modified.originalPathText(), u"—"_s);
    // a.txt is tracked, and an ignore rule would have no effect on it. The untracked notes.txt
    // below does offer the choices.
    EXPECT_FALSE(modified.offersIgnore());
    const ViewModels::StatusRow untracked = rig.row(false, u"docs/notes.txt"_s);
    EXPECT_EQ(untracked.code(), u"?"_s);
    EXPECT_TRUE(untracked.offersIgnore());
    EXPECT_TRUE(untracked.isFile());
    const ViewModels::StatusRow added = rig.row(true, u"new.txt"_s);
    EXPECT_EQ(added.code(), u"A"_s);
    EXPECT_EQ(added.source(), u"Staged · index"_s);

    // The list's roles give the same texts.
    ViewModels::StatusList& unstaged = *rig.lists().unstagedFiles();
    // Row 3 is the last of the four, docs/notes.txt, and so the untracked one.
    EXPECT_EQ(unstaged.data(unstaged.index(3, 0), ViewModels::StatusList::CodeRole).toString(), u"?"_s);
    EXPECT_EQ(
        unstaged.data(unstaged.index(3, 0), ViewModels::StatusList::PathTextRole).toString(), u"docs/notes.txt"_s);
    // A row of the other side is not found, even for a path on both sides.
    EXPECT_EQ(rig.lists().stagedFiles()->indexOf(rig.row(false, u"a.txt"_s)), -1);
    // The same file as the staged new.txt, but labelled as an unstaged row. The side is part of
    // what a row is, so the unstaged list does not find it.
    EXPECT_EQ(unstaged.indexOf(ViewModels::StatusRow { .file = added.file, .fromIndex = false }), -1);
}

TEST(FileStatusViewModelTest, StagesExactlyTheChosenRowsAndClearsTheSelection)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);
    EXPECT_EQ(rig.composer().stageActionText(), u"Stage selected"_s);
    EXPECT_FALSE(rig.composer().stageSelectedCommand()->canExecute());

    rig.pick(false, { u"a.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s });
    // c.txt is now both in the multi-selection and the single selected row. The button still says
    // 3 files, so the two are not added up.
    rig.selection().setSelectedUnstaged(rig.row(false, u"c.txt"_s));

    EXPECT_EQ(rig.composer().stageActionText(), u"Stage 3 files"_s);
    ASSERT_TRUE(rig.composer().stageSelectedCommand()->canExecute());
    StatusPageRig::run(rig.composer().stageSelectedCommand());

    // Four paths, because new.txt was staged by the fixture already. b.txt was not picked and
    // stays on the unstaged side.
    EXPECT_EQ(stagedPathsOf(folder), (QStringList { u"a.txt"_s, u"c.txt"_s, u"docs/notes.txt"_s, u"new.txt"_s }));
    // Both kinds of selection have to be emptied. The staged rows are no longer in the unstaged
    // list, and a leftover selection would keep the button on for them.
    EXPECT_EQ(rig.selection().unstagedSelection()->count(), 0);
    EXPECT_FALSE(rig.selection().selectedUnstaged());
    EXPECT_FALSE(rig.selection().hasSelection());
    EXPECT_EQ(rig.composer().stageActionText(), u"Stage selected"_s);
    EXPECT_EQ(StatusPageRig::pathsOf(*rig.lists().unstagedFiles()), QStringList { u"b.txt"_s });

    rig.pick(true, { u"a.txt"_s, u"new.txt"_s });
    EXPECT_EQ(rig.composer().unstageActionText(), u"Unstage 2 files"_s);
    StatusPageRig::run(rig.composer().unstageSelectedCommand());
    // Unstaging also reaches a file that the fixture had staged: new.txt leaves the index together
    // with a.txt, and the other two stay.
    EXPECT_EQ(stagedPathsOf(folder), (QStringList { u"c.txt"_s, u"docs/notes.txt"_s }));
}

TEST(FileStatusViewModelTest, OneSingleSelectedRowIsStagedWithoutAMultiSelection)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);

    rig.selection().setSelectedUnstaged(rig.row(false, u"b.txt"_s));
    // With a single selected row the text stays general; a number was shown above for a
    // multi-selection. The command stages the row all the same.
    EXPECT_EQ(rig.composer().stageActionText(), u"Stage selected"_s);
    StatusPageRig::run(rig.composer().stageSelectedCommand());

    EXPECT_EQ(stagedPathsOf(folder), (QStringList { u"b.txt"_s, u"new.txt"_s }));
}

TEST(FileStatusViewModelTest, SelectingOneSideClearsTheOtherAndShowsTheRow)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);
    ViewModels::StatusSelection& selection = rig.selection();
    // Counts the selection's change signal. The number is compared around one call later on, so
    // the signals raised before that do not matter.
    QSignalSpy changed(&selection, &ViewModels::StatusSelection::changed);

    selection.setSelectedUnstaged(rig.row(false, u"a.txt"_s));
    // The unstaged selection is not cleared by hand: choosing a staged row does that, so that one
    // row at most is the one shown.
    selection.setSelectedStaged(rig.row(true, u"new.txt"_s));
    EXPECT_FALSE(selection.selectedUnstaged());
    EXPECT_EQ(selection.selectedStatus(), rig.row(true, u"new.txt"_s));
    const int before = changed.count();
    // An equal row raises nothing.
    selection.setSelectedStaged(rig.row(true, u"new.txt"_s));
    EXPECT_EQ(changed.count(), before);

    // An empty optional takes the selection away, and nothing on the other side moves up in its
    // place.
    selection.setSelectedStaged(std::nullopt);
    EXPECT_FALSE(selection.hasSelection());

    // A multi-selection wins over the single-selected row.
    selection.setSelectedUnstaged(rig.row(false, u"a.txt"_s));
    rig.pick(false, { u"b.txt"_s });
    // a.txt is still the single selected row, yet the answer is b.txt alone. A command that acts
    // on selectedRows() therefore leaves a.txt out while a multi-selection exists. The staged side
    // answers with an empty list.
    EXPECT_EQ(selection.selectedRows(false), QList<ViewModels::StatusRow> { rig.row(false, u"b.txt"_s) });
    EXPECT_TRUE(selection.selectedRows(true).isEmpty());
}

TEST(FileStatusViewModelTest, AnEditOutsideUpdatesTheListsInPlaceAndKeepsTheSelection)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);
    // The pointer is kept to show later that the update changed this very list and did not put a
    // new one in its place.
    ViewModels::StatusList* unstaged = rig.lists().unstagedFiles();
    rig.selection().setSelectedUnstaged(rig.row(false, u"b.txt"_s));
    rig.pick(false, { u"a.txt"_s, u"b.txt"_s });
    // The spies start after the first load and the selections, so they count just what the outside
    // edits cause.
    QSignalSpy resets(unstaged, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(unstaged, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(unstaged, &QAbstractItemModel::rowsRemoved);

    // One edit adds a row and the other takes one away: added.txt is new, and the checkout makes
    // c.txt equal to the index again. Nothing in the test asks for a refresh, so the page has to
    // notice both edits itself.
    folder.write(u"added.txt"_s, "x\n");
    folder.git({ u"checkout"_s, u"--"_s, u"c.txt"_s });
    ASSERT_TRUE(runUntil([&] {
        return StatusPageRig::pathsOf(*rig.lists().unstagedFiles())
            == QStringList { u"a.txt"_s, u"added.txt"_s, u"b.txt"_s, u"docs/notes.txt"_s };
    }));

    EXPECT_EQ(rig.lists().unstagedFiles(), unstaged);
    // One insertion, one removal and no reset, so the rows that did not change stay in place. A
    // reset would tell an attached view to drop its own state, such as its current row.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    // "added.txt" sorts between "a.txt" and "b.txt", so b.txt moved from position 1 to 2. The
    // selection therefore has to follow the row itself and not its position.
    EXPECT_EQ(rig.selection().selectedStatus(), rig.row(false, u"b.txt"_s));
    EXPECT_EQ(rig.selection().unstagedSelection()->rows(),
        (QList<ViewModels::StatusRow> { rig.row(false, u"a.txt"_s), rig.row(false, u"b.txt"_s) }));
}

TEST(FileStatusViewModelTest, AShownFileThatBecameCleanClearsTheSelection)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);
    rig.selection().setSelectedUnstaged(rig.row(false, u"b.txt"_s));

    // Restores b.txt from the index, which leaves three of the four rows. The selected row is the
    // one that goes, so the selection has nothing left to point to.
    folder.git({ u"checkout"_s, u"--"_s, u"b.txt"_s });
    // The selection follows the list's edit on a later turn of the event loop.
    ASSERT_TRUE(runUntil([&] { return rig.lists().unstagedFiles()->count() == 3 && !rig.selection().hasSelection(); }));

    EXPECT_FALSE(rig.selection().hasSelection());
    EXPECT_FALSE(rig.selection().selectedUnstaged());
}

TEST(FileStatusViewModelTest, NoSubmoduleNoticeAndNoUpdateWithoutSubmodules)
{
    const TestRepository folder = statusListsFixture();
    StatusPageRig rig(folder);

    // An empty notice and a disabled command belong together: without submodules there is nothing
    // to report and nothing to update.
    EXPECT_EQ(rig.lists().submoduleNotice(), QString());
    EXPECT_FALSE(rig.lists().updateSubmodulesCommand()->canExecute());
}

// A clone of a superproject with two submodules, as git leaves it: "other" initialised and then moved to a commit of
// its own, "sub" never initialised (its folder empty). git's status lists only the moved one.
TEST(FileStatusViewModelTest, ANeverInitialisedSubmoduleIsNotCalledOutOfDateAndIsNeverOfferedForStaging)
{
    const TestRepository library;
    library.commitFile(u"lib.txt"_s, "library\n", u"library"_s);
    const TestRepository superproject;
    // Git blocks local paths as submodule sources by default. The setting goes into this
    // repository's own configuration, and the clone needs it again below, since configuration does
    // not travel with a fetch.
    superproject.git({ u"config"_s, u"protocol.file.allow"_s, u"always"_s });
    for (const QString& path : { u"sub"_s, u"other"_s })
        superproject.git({ u"submodule"_s, u"add"_s, u"--quiet"_s, library.root(), path });
    superproject.commitFile(u"top.txt"_s, "top\n", u"with submodules"_s);
    const TestRepository clone;
    clone.git({ u"config"_s, u"protocol.file.allow"_s, u"always"_s });
    // The clone is put together from a fetch and a hard reset to the fetched commit. The reset
    // writes the files of the superproject but does not initialise submodules, so both folders
    // start out empty.
    clone.git({ u"fetch"_s, u"--quiet"_s, superproject.root(), u"main"_s });
    clone.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"FETCH_HEAD"_s });
    // Initialises "other" alone, which leaves "sub" in its first state.
    clone.git({ u"submodule"_s, u"update"_s, u"--quiet"_s, u"--init"_s, u"other"_s });
    // The commit runs inside the submodule and gets its identity on the command line. Being empty,
    // it changes no file and still moves the submodule off the recorded commit.
    clone.git({ u"-C"_s, u"other"_s, u"-c"_s, u"user.name=A"_s, u"-c"_s, u"user.email=a@example.com"_s, u"commit"_s,
        u"--quiet"_s, u"--allow-empty"_s, u"-m"_s, u"moved"_s });

    StatusPageRig rig(clone);

    // The two states get different sentences. "other" is called out of place, with staging as the
    // way to keep its new commit. "sub" is reported as not initialised, and staging is not
    // mentioned for it.
    EXPECT_EQ(rig.lists().submoduleNotice(),
        u"Submodule other is not at the commit this branch records. Update checks that commit out; staging other "
        u"keeps its new commit instead. Submodule sub is not initialised. Update submodules initialises it and checks "
        u"out the commit this branch records."_s);
    EXPECT_TRUE(rig.lists().updateSubmodulesCommand()->canExecute());
}

// What a list view raised, in order: its batch events, row signals and count changes.
QStringList recorded(ViewModels::StatusList& list, const std::function<void()>& act)
{
    // The lambdas write into this local list by reference. All connections hang on the context
    // object, which is declared after the list and so destroyed before it. This cuts them on
    // return; otherwise the next signal of the model would write into a dead list.
    QStringList seen;
    QObject context;
    QObject::connect(&list, &ViewModels::StatusList::batchStarting, &context, [&] { seen << u"batch"_s; });
    QObject::connect(&list, &ViewModels::StatusList::batchCompleted, &context, [&] { seen << u"done"_s; });
    QObject::connect(&list, &ViewModels::StatusList::countChanged, &context, [&] { seen << u"count"_s; });
    // Records the first row of a signal alone, so an insertion of several rows at once would show
    // as a single entry.
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, &context,
        [&](const QModelIndex&, int first) { seen << u"add "_s + QString::number(first); });
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &context,
        [&](const QModelIndex&, int first) { seen << u"remove "_s + QString::number(first); });
    QObject::connect(&list, &QAbstractItemModel::dataChanged, &context,
        [&](const QModelIndex& from) { seen << u"replace "_s + QString::number(from.row()); });
    // Listens for a reset too, so that a list which rebuilt itself would betray it in the recorded
    // order.
    QObject::connect(&list, &QAbstractItemModel::modelReset, &context, [&] { seen << u"reset"_s; });
    act();
    return seen;
}

TEST(StatusListTest, ABatchOfEditsArrivesFramedAsOneRowSignalPerEdit)
{
    const auto file = [](const char* path, QChar worktree) {
        return Domain::FileStatus { .path = Domain::GitPath(QByteArray(path)), .worktree = worktree };
    };
    auto files = std::make_shared<Application::StatusFiles>(
        QList<Domain::FileStatus> { file("a", u'M'), file("c", u'M') }, false);
    // The list is built over the same shared object that the test edits below, so the edits reach
    // it through that object and not through a call on the list.
    ViewModels::StatusList list(files);

    // The edits apply in order, each to the result of the one before. From a, c the first inserts
    // b at 1, giving a, b, c. The second replaces row 0 with the deleted a. The third has no file
    // and removes row 2, which is c by now; counted in the starting list, index 2 would not exist.
    const QStringList seen = recorded(list, [&] {
        files->applyBatch({ { .index = 1, .file = file("b", u'?') },
            { .index = 0, .file = file("a", u'D'), .replace = true }, { .index = 2, .file = std::nullopt } });
    });

    // A count change follows the insertion and the removal but not the replacement, which leaves
    // the number of rows as it was. The whole sequence lies between one "batch" and one "done".
    EXPECT_EQ(seen,
        (QStringList { u"batch"_s, u"add 1"_s, u"count"_s, u"replace 0"_s, u"remove 2"_s, u"count"_s, u"done"_s }));
    EXPECT_EQ(StatusPageRig::pathsOf(list), (QStringList { u"a"_s, u"b"_s }));
    // The replaced row answers with its new code, so the list serves the edited file and not the
    // one it was built with.
    EXPECT_EQ(list.at(0).code(), u"D"_s);
    EXPECT_EQ(list.data(list.index(1, 0), ViewModels::StatusList::CodeRole).toString(), u"?"_s);
}

} // namespace
} // namespace Orvo::Tests
