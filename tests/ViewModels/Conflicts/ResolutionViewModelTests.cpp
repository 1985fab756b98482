// The conflict list and the conflict blocks over real repositories git left stopped on conflicts: the selection
// moving on as files are resolved, reopening with and without a question, the rebase's sides, block choices that
// keep every other byte, and the inputs the conflict view must not mangle.

#include "Application/Live/RepositoryStates.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/GitRunners.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/RowSignals.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace Orvo::Tests {
namespace {

// Gives a copy, so the row stays usable after the list it came from changes. Tests dereference the
// result directly, so they have to be sure first that the path is among the resolved files.
std::optional<ViewModels::ResolvedRow> resolvedRow(const MergeRig& rig, const QString& path)
{
    for (const ViewModels::ResolvedRow& row : rig.resolution().resolved())
        if (row.pathText() == path)
            return row;
    return std::nullopt;
}

// Keeps the order and drops everything but the text, so a side of a block can be compared with a
// plain list of strings.
QStringList lineTexts(const QList<Domain::ConflictLine>& lines)
{
    QStringList texts;
    for (const Domain::ConflictLine& line : lines)
        texts.append(line.text);
    return texts;
}

TEST(ResolutionViewModelTest, MarkingAConflictResolvedSelectsTheNextOne)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    ASSERT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    EXPECT_EQ(rig.selectedConflictPath(), u"a.txt"_s);
    EXPECT_EQ(resolution.detailTitle(), u"a.txt"_s);
    // a.txt still holds its blocks: it cannot be marked resolved, and the pane says why.
    EXPECT_FALSE(resolution.stageResolutionCommand()->canExecute());
    EXPECT_TRUE(resolution.showsMarkResolvedReason());

    // Index 1 is b.txt, as asserted above. It is the last row, so once it is resolved the
    // selection has to go back to a.txt and not on to a row below.
    resolution.setSelectedConflict(resolution.conflicts().at(1));
    // The file is written behind the application's back. The refresh is what lets the view model
    // see that the markers are gone and enable the command.
    folder.write(u"b.txt"_s, "b both\n");
    rig.refresh();
    ASSERT_EQ(rig.selectedConflictPath(), u"b.txt"_s);
    ASSERT_TRUE(resolution.stageResolutionCommand()->canExecute());
    MergeRig::run(resolution.stageResolutionCommand());

    EXPECT_EQ(rig.conflictPaths(), QStringList { u"a.txt"_s });
    EXPECT_EQ(rig.selectedConflictPath(), u"a.txt"_s);
    EXPECT_EQ(rig.resolvedPaths(), QStringList { u"b.txt"_s });
    // ":b.txt" names the entry at stage 0 of the index, which a path still in conflict does not
    // have. The text comes back without its final line break.
    EXPECT_EQ(folder.git({ u"show"_s, u":b.txt"_s }).text(), u"b both"_s);

    // A resolved file the user selects stays selected across refreshes, and clears the conflict selection.
    resolution.showResolvedCommand()->execute(QVariant::fromValue(*resolvedRow(rig, u"b.txt"_s)));
    EXPECT_FALSE(resolution.hasSelectedConflict());
    rig.refresh();
    ASSERT_TRUE(resolution.selectedResolved());
    EXPECT_EQ(resolution.selectedResolved()->pathText(), u"b.txt"_s);
    EXPECT_TRUE(resolution.showsDiff());
}

// Marking a file resolved moves its row: one row removed from the conflicts and one inserted among the resolved
// files; the other conflict's row stays, and neither list is reset.
TEST(ResolutionViewModelTest, AResolvedFileLeavesTheConflictRowsByOneRemovedRow)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    ASSERT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    // The recorders are attached once the rig has shown both conflicts, so the rows inserted while
    // loading are not counted.
    const RowSignals conflicts(*resolution.conflictRows());
    const RowSignals resolved(*resolution.resolvedRows());

    resolution.setSelectedConflict(resolution.conflicts().at(1));
    folder.write(u"b.txt"_s, "b both\n");
    rig.refresh();
    MergeRig::run(resolution.stageResolutionCommand());
    ASSERT_EQ(rig.conflictPaths(), QStringList { u"a.txt"_s });

    ASSERT_EQ(conflicts.removed.count(), 1);
    // Argument 1 of rowsRemoved is the first removed row, after the parent index. Row 1 was b.txt,
    // so a.txt at row 0 was left in place.
    EXPECT_EQ(conflicts.removed.front().at(1).toInt(), 1);
    EXPECT_EQ(conflicts.inserted.count(), 0);
    EXPECT_EQ(conflicts.reset.count(), 0);
    ASSERT_EQ(resolution.conflictRows()->count(), 1);
    EXPECT_EQ(resolution.conflictRows()->rowAt(0).value<ViewModels::ConflictRow>().pathText(), u"a.txt"_s);
    ASSERT_EQ(resolved.inserted.count(), 1);
    EXPECT_EQ(resolved.reset.count(), 0);
    EXPECT_EQ(resolution.resolvedRows()->rowAt(0).value<ViewModels::ResolvedRow>().pathText(), u"b.txt"_s);
}

TEST(ResolutionViewModelTest, ReopeningAnEditedFileAsksFirstAndASideResolvedOneDoesNot)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    // a.txt resolved by taking the other side, b.txt by the user's own edit.
    ASSERT_EQ(rig.selectedConflictPath(), u"a.txt"_s);
    // Taking a side works on the whole file: both blocks of a.txt become the other side's lines,
    // "uno" and "siete", and the file is resolved without a separate marking step. The selection
    // then moves to b.txt.
    MergeRig::run(resolution.useOtherCommand());
    EXPECT_EQ(folder.read(u"a.txt"_s), "uno\ntwo\nthree\nfour\nfive\nsix\nsiete\n");
    ASSERT_EQ(rig.selectedConflictPath(), u"b.txt"_s);
    folder.write(u"b.txt"_s, "b edited\n");
    rig.refresh();
    MergeRig::run(resolution.stageResolutionCommand());
    ASSERT_EQ(rig.resolvedPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));

    // Held as a copy, because reopening takes the row out of the list it was read from.
    const ViewModels::ResolvedRow edited = *resolvedRow(rig, u"b.txt"_s);
    EXPECT_TRUE(edited.isEdited());
    ASSERT_TRUE(resolution.requestReopenCommand()->canExecute(QVariant::fromValue(edited)));
    MergeRig::run(resolution.requestReopenCommand(), QVariant::fromValue(edited));
    ASSERT_TRUE(resolution.reopen()->isOpen());
    EXPECT_EQ(resolution.reopen()->text(),
        u"Bring the conflict back in b.txt? Your edits to this file are replaced by the conflicted content."_s);
    // The request has so far only opened the question; the user's text stays on disk until the
    // confirmation below.
    EXPECT_EQ(folder.read(u"b.txt"_s), "b edited\n");
    finish(resolution.reopen()->confirmAsync());
    EXPECT_FALSE(resolution.reopen()->isOpen());
    EXPECT_TRUE(rig.conflictPaths().contains(u"b.txt"_s));

    // a.txt holds exactly the other side, which git can produce again, so nothing of the user's
    // would be lost and the conflict comes back without a question.
    const ViewModels::ResolvedRow taken = *resolvedRow(rig, u"a.txt"_s);
    EXPECT_TRUE(taken.isOther());
    MergeRig::run(resolution.requestReopenCommand(), QVariant::fromValue(taken));
    EXPECT_FALSE(resolution.reopen()->isOpen());
    // Both files are in conflict again, a.txt ahead of b.txt although it was reopened last.
    EXPECT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    EXPECT_TRUE(folder.read(u"a.txt"_s).contains("<<<<<<<"));
    EXPECT_TRUE(readsBackWhole(folder));
}

TEST(ConflictViewModelTest, DuringARebaseTheYoursColumnShowsTheReplayedCommitAndTakingYoursWritesIt)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, RepositoryState::Rebasing);
    MergeRig rig(folder);
    // The rebase replays main's "ours" onto other's "theirs": git's theirs stage is the user's own commit.
    ASSERT_EQ(rig.resolution().sides().yours.git, Domain::ConflictChoice::Theirs);
    const QList<ViewModels::ConflictPartRow> blocks = rig.blocks();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(lineTexts(blocks[0].yours), QStringList { u"ours"_s });
    EXPECT_EQ(lineTexts(blocks[0].other), QStringList { u"theirs"_s });

    ASSERT_TRUE(rig.conflict().takeYoursCommand()->canExecute(QVariant::fromValue(blocks[0])));
    MergeRig::run(rig.conflict().takeYoursCommand(), QVariant::fromValue(blocks[0]));

    EXPECT_EQ(folder.read(u"a.txt"_s), "ours\n");
    // ":3:a.txt" is the "theirs" stage. It can still be read after the block is taken, because
    // that edits the working file and leaves the index in conflict. The added "\n" replaces the
    // line break that text() drops.
    EXPECT_EQ(
        folder.read(u"a.txt"_s).toStdString(), folder.git({ u"show"_s, u":3:a.txt"_s }).text().toStdString() + "\n");
}

TEST(ConflictViewModelTest, TakingOneBlockKeepsEveryOtherByteAndContextTakesNothing)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    const QByteArray before = folder.read(u"a.txt"_s);
    const QList<ViewModels::ConflictPartRow> blocks = rig.blocks();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[1].title(), u"Conflict 2 of 2"_s);
    // The parts hold the blocks and the unchanged text between them; the command has to accept the
    // first kind and refuse the second.
    for (const ViewModels::ConflictPartRow& row : rig.conflict().parts())
        EXPECT_EQ(rig.conflict().takeBothCommand()->canExecute(QVariant::fromValue(row)), row.isBlock());
    // Without a parameter there is no block to act on, so the command is refused.
    EXPECT_FALSE(rig.conflict().takeBothCommand()->canExecute());

    // The second block is taken and the first left alone, so every byte ahead of the second can be
    // compared at its old position.
    MergeRig::run(rig.conflict().takeBothCommand(), QVariant::fromValue(blocks[1]));

    const QByteArray after = folder.read(u"a.txt"_s);
    // Looks for the end marker of the first block and, from there, for the next start marker. A
    // missing marker gives -1, which the assertion below stops before it is used as a length.
    const qsizetype secondBlock = before.indexOf("<<<<<<<", before.indexOf(">>>>>>>"));
    ASSERT_GT(secondBlock, 0);
    EXPECT_EQ(after.left(secondBlock), before.left(secondBlock));
    // Nothing follows the second block, so the rest of the file is exactly the two sides, yours
    // before the other, with the three marker lines gone.
    EXPECT_EQ(after.mid(secondBlock), "SEVEN\nsiete\n");
    EXPECT_EQ(rig.blocks().size(), 1);
}

TEST(ConflictViewModelTest, TheFilesMarkerSizeIsHonoured)
{
    TestRepository folder;
    // Has to be in place before the merge, since git reads the attribute when it writes the
    // markers.
    folder.commitFile(u".gitattributes"_s, "a.txt conflict-marker-size=10\n", u"Attributes"_s);
    conflictingMerge(folder);
    // Makes sure git really wrote ten-character markers; with the usual seven the rest of the test
    // would prove nothing about the size.
    ASSERT_TRUE(folder.read(u"a.txt"_s).contains("<<<<<<<<<< "));
    MergeRig rig(folder);
    const QList<ViewModels::ConflictPartRow> blocks = rig.blocks();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(lineTexts(blocks[0].yours), QStringList { u"ONE"_s });

    MergeRig::run(rig.conflict().takeOtherCommand(), QVariant::fromValue(blocks[0]));

    const QByteArray after = folder.read(u"a.txt"_s);
    EXPECT_TRUE(after.startsWith("uno\ntwo\n")) << after.toStdString();
    // The first block is gone and the second still has its start marker. With the space at the
    // end, a marker line is matched once.
    EXPECT_EQ(after.count("<<<<<<<<<< "), 1);
}

TEST(ConflictViewModelTest, AFileChangedOnDiskSinceItWasShownIsRefused)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    const QList<ViewModels::ConflictPartRow> blocks = rig.blocks();
    ASSERT_EQ(blocks.size(), 2);
    const QList<ViewModels::ConflictPartRow> shown = rig.conflict().parts();
    QByteArray changed = folder.read(u"a.txt"_s);
    // The changed line lies between the two blocks, and the blocks themselves stay as shown. The
    // refusal therefore has to come from comparing more than the block being taken.
    changed.replace("two\n", "two and a half\n");
    folder.write(u"a.txt"_s, changed);

    // There is no refresh before this on purpose: the view still holds the rows of the old
    // content, which is the situation being tested.
    MergeRig::run(rig.conflict().takeYoursCommand(), QVariant::fromValue(blocks[0]));

    EXPECT_EQ(folder.read(u"a.txt"_s), changed);
    rig.refresh();
    // After the refresh both blocks are still there, so nothing was taken, and the parts differ
    // from those shown before because the text between the blocks changed.
    EXPECT_EQ(rig.blocks().size(), 2);
    EXPECT_NE(rig.conflict().parts(), shown);
}

// Conflicts that do not fit the usual picture of two versions of a UTF-8 text file.
enum class Odd { NotUtf8, SymbolicLink, DeletedByThem, Submodule };

// The two flags are the expected state of the commands once "x" is selected: takesSides for using
// one side whole, takesMergeTool for starting the external tool.
struct OddCase {
    std::string name;
    Odd odd;
    bool takesSides;
    bool takesMergeTool;
};

void PrintTo(const OddCase& oddCase, std::ostream* out)
{
    *out << oddCase.name;
}

// A merge of "feature" into main stopped on the one odd conflict of the case, in "x".
void oddMerge(const TestRepository& folder, Odd odd)
{
    // Records "x" as a symbolic link. The old entry goes first, since QFile::link does not replace
    // an existing file, and --ignore-unmatch covers the first call, when the index has no "x". The
    // targets need not exist: git stores the link's text.
    const auto commitLink = [&](const QString& target, const QString& message) {
        folder.remove(u"x"_s);
        folder.git({ u"rm"_s, u"-q"_s, u"--cached"_s, u"--ignore-unmatch"_s, u"x"_s });
        QFile::link(target, folder.path(u"x"_s));
        folder.commitAll(message);
    };
    // Puts a submodule entry straight into the index, mode 160000 with a commit id, so no nested
    // repository has to be made. The commit takes the index as it is and does not look at the
    // folder.
    const auto commitGitlink = [&](const QString& target, const QString& message) {
        folder.git({ u"update-index"_s, u"--add"_s, u"--cacheinfo"_s, u"160000,"_s + target + u",x"_s });
        folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, message });
    };
    switch (odd) {
    // The byte e9 is an accented e in Latin-1. In UTF-8 it would have to be followed by two
    // continuation bytes, and here a line break follows, so the file cannot be decoded as UTF-8.
    case Odd::NotUtf8: folder.commitFile(u"x"_s, "caf\xe9\none\n", u"Base"_s); break;
    case Odd::SymbolicLink: commitLink(u"base"_s, u"Base"_s); break;
    case Odd::DeletedByThem: folder.commitFile(u"x"_s, "base\n", u"Base"_s); break;
    // The file "y" is committed first just to get a commit id for "x" to point at. As "y" becomes
    // 1, 2 and 3 on base, feature and main, it conflicts in the merge as well, so "x" is not the
    // only conflict in this case.
    case Odd::Submodule: commitGitlink(folder.commitFile(u"y"_s, "1\n", u"First"_s), u"Base"_s); break;
    }
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    switch (odd) {
    case Odd::NotUtf8: folder.commitFile(u"x"_s, "caf\xe9\ntheirs\n", u"Feature"_s); break;
    case Odd::SymbolicLink: commitLink(u"theirs"_s, u"Feature"_s); break;
    // Feature deletes "x" while main edits it below, so the merge has a version for one side and
    // none for the other.
    case Odd::DeletedByThem:
        folder.git({ u"rm"_s, u"-q"_s, u"x"_s });
        folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Feature"_s });
        break;
    case Odd::Submodule: commitGitlink(folder.commitFile(u"y"_s, "2\n", u"Second"_s), u"Feature"_s); break;
    }
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    switch (odd) {
    case Odd::NotUtf8: folder.commitFile(u"x"_s, "caf\xe9\nours\n", u"Main"_s); break;
    case Odd::SymbolicLink: commitLink(u"ours"_s, u"Main"_s); break;
    case Odd::DeletedByThem: folder.commitFile(u"x"_s, "ours\n", u"Main"_s); break;
    case Odd::Submodule: commitGitlink(folder.commitFile(u"y"_s, "3\n", u"Third"_s), u"Main"_s); break;
    }
    // The merge is expected to stop on the conflict, which git reports with a failing exit code,
    // hence tryGit.
    folder.tryGit({ u"merge"_s, u"feature"_s });
}

class OddConflicts : public testing::TestWithParam<OddCase> { };

// Each odd conflict is listed and offers only the ways out that fit it; its bytes are never re-encoded or
// rewritten by showing it, and taking a side resolves it.
TEST_P(OddConflicts, AreListedAndResolvedWithoutTouchingTheirBytes)
{
    const OddCase& oddCase = GetParam();
    TestRepository folder;
    oddMerge(folder, oddCase.odd);
    MergeRig rig(folder);
    ASSERT_TRUE(rig.conflictPaths().contains(u"x"_s)) << rig.conflictPaths().join(u", "_s).toStdString();
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    // Selects "x" explicitly, because the submodule case also lists "y" and the first selection
    // may be another file.
    resolution.showConflict(Domain::GitPath::fromText(u"x"_s));
    ASSERT_EQ(rig.selectedConflictPath(), u"x"_s);
    // The bytes are kept for the text case alone. In the other cases "x" is a link, or a submodule
    // with no folder, or its content is not what is being tested.
    const QByteArray before = oddCase.odd == Odd::NotUtf8 ? folder.read(u"x"_s) : QByteArray();
    const QList<ViewModels::ConflictPartRow> blocks = rig.blocks();
    EXPECT_EQ(resolution.useYoursCommand()->canExecute(), oddCase.takesSides);
    EXPECT_EQ(resolution.runMergeToolCommand()->canExecute(), oddCase.takesMergeTool);

    // Works whether or not the view offers blocks for such a file. With blocks, taking them must
    // keep the e9 byte; without, the loop does nothing and the file must be unchanged.
    if (oddCase.odd == Odd::NotUtf8) {
        for (const ViewModels::ConflictPartRow& block : blocks)
            MergeRig::run(rig.conflict().takeYoursCommand(), QVariant::fromValue(block));
        const QByteArray after = folder.read(u"x"_s);
        EXPECT_TRUE(after.startsWith("caf\xe9\n")) << after.toStdString();
        // c3 a9 is the same letter in UTF-8; finding it would mean the file was decoded and
        // written back in another encoding.
        EXPECT_FALSE(after.contains("caf\xc3\xa9"));
        if (blocks.isEmpty()) {
            EXPECT_EQ(after, before);
        }
    }
    MergeRig::run(resolution.useYoursCommand());
    EXPECT_FALSE(rig.conflictPaths().contains(u"x"_s));
    EXPECT_TRUE(readsBackWhole(folder));
}

// A side can be used in all four cases. The merge tool is offered for the two where both sides
// have content of their own, and not for a deleted file or a submodule. The names hold spaces,
// which GoogleTest does not accept in a test name, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Inputs, OddConflicts,
    testing::Values(OddCase { .name = "not UTF-8", .odd = Odd::NotUtf8, .takesSides = true, .takesMergeTool = true },
        OddCase { .name = "symbolic link", .odd = Odd::SymbolicLink, .takesSides = true, .takesMergeTool = true },
        OddCase { .name = "deleted by them", .odd = Odd::DeletedByThem, .takesSides = true, .takesMergeTool = false },
        OddCase { .name = "submodule", .odd = Odd::Submodule, .takesSides = true, .takesMergeTool = false }),
    CaseName());

// The merge page's pane shows the selected resolved file again when the page comes back, whatever row the file
// status page showed meanwhile.
TEST(ResolutionViewModelTest, ComingBackToTheMergePageShowsTheSelectedResolvedFileAgain)
{
    TestRepository folder;
    // Three files for three roles: b.txt changes on both branches and conflicts, f3.txt changes on
    // feature alone and is merged into the index, and f4.txt gets an edit of its own later.
    folder.write(u"b.txt"_s, "b\n");
    folder.write(u"f3.txt"_s, "three\n");
    folder.write(u"f4.txt"_s, "four\n");
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    folder.write(u"b.txt"_s, "b feature\n");
    folder.write(u"f3.txt"_s, "three feature\n");
    folder.commitAll(u"Feature"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    folder.write(u"b.txt"_s, "b main\n");
    folder.commitAll(u"Main"_s);
    folder.tryGit({ u"merge"_s, u"feature"_s });
    // Comes after the merge and is not committed, so f4.txt is an unstaged change that has nothing
    // to do with the conflicts.
    folder.write(u"f4.txt"_s, "four edited\n");
    MergeRig rig(folder);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    ViewModels::Navigator& navigator = rig.shell.navigator;
    ViewModels::StatusSelection& selection = *rig.shell.current.fileStatus->selection();
    ViewModels::WorkingDiffViewModel& diff = *rig.shell.current.workingDiff;
    ASSERT_EQ(navigator.section(), Domain::WorkspaceSection::Merge);
    // f3.txt was never in conflict, yet it is listed here because the merge staged it.
    ASSERT_EQ(rig.resolvedPaths(), QStringList { u"f3.txt"_s });
    const auto shownPath = [&] { return diff.shownRow() ? diff.shownRow()->pathText() : QString(); };

    resolution.showResolvedCommand()->execute(QVariant::fromValue(*resolvedRow(rig, u"f3.txt"_s)));
    ASSERT_EQ(shownPath(), u"f3.txt"_s);
    navigator.showFileStatus();
    const QList<ViewModels::StatusRow> unstaged = rig.shell.current.fileStatus->unstagedFiles()->rows();
    const auto f4 = std::find_if(unstaged.begin(), unstaged.end(),
        [](const ViewModels::StatusRow& row) { return row.pathText() == u"f4.txt"_s; });
    ASSERT_NE(f4, unstaged.end());
    // The file status page and the merge page share one diff view model, so this choice pushes
    // f3.txt out of the pane. That is the state the return to the merge page has to undo.
    selection.setSelectedUnstaged(*f4);
    ASSERT_EQ(shownPath(), u"f4.txt"_s);
    navigator.showMerge();

    ASSERT_EQ(navigator.section(), Domain::WorkspaceSection::Merge);
    EXPECT_EQ(resolution.selectedResolved()->pathText(), u"f3.txt"_s);
    ASSERT_TRUE(selection.selectedStatus());
    EXPECT_EQ(selection.selectedStatus()->pathText(), u"f3.txt"_s);
    // The restored row must be the staged one: f3.txt has its change in the index and none in the
    // working folder.
    EXPECT_TRUE(selection.selectedStatus()->fromIndex);
    EXPECT_EQ(shownPath(), u"f3.txt"_s);
    EXPECT_TRUE(diff.shownRow()->fromIndex);
}

TEST(ResolutionViewModelTest, AMergeToolThatNeverReturnsIsStoppedByTheCancel)
{
    TestRepository folder;
    conflictingMerge(folder);
    // Placed next to the repository and not inside it, so the script does not show up as an
    // untracked file.
    const QString tool = makeExecutable(folder.root() + u"/../hanging-tool"_s, "#!/bin/sh\nsleep 60\n");
    folder.git({ u"config"_s, u"merge.guitool"_s, u"scripted"_s });
    // The path is quoted in case it holds spaces. $MERGED is left for git to fill in with the
    // conflicted file when it starts the tool.
    folder.git({ u"config"_s, u"mergetool.scripted.cmd"_s, u"\""_s + tool + u"\" \"$MERGED\""_s });
    MergeRig rig(folder);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    const QByteArray before = folder.read(u"a.txt"_s);
    ASSERT_TRUE(resolution.runMergeToolCommand()->canExecute());

    // Started without waiting for its end, since the tool sleeps for a minute and the cancel has
    // to come while it runs.
    resolution.runMergeToolCommand()->execute();
    ASSERT_TRUE(rig.repository().isWriting());
    // Gives git and the tool time to start, so that the cancel meets running processes and not a
    // launch still under way.
    QThread::msleep(300);
    rig.repository().writer().cancel();
    ASSERT_TRUE(runUntil([&] { return !rig.repository().isWriting(); }));

    EXPECT_EQ(folder.read(u"a.txt"_s), before);
    EXPECT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));
    // A lock file left by the stopped git would make later writes to the index fail.
    EXPECT_EQ(locksAndPrivateIndexes(folder), QStringList());
    EXPECT_TRUE(readsBackWhole(folder));
}

// Makes the file: a stand-in git's sign to go on.
bool touch(const QString& path)
{
    // Opening for writing creates the file, and the destructor closes it. It stays empty, since
    // the waiting script tests just for its existence. The result is false when it could not be
    // created.
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Git runs a stand-in holds until their release files exist. A held check takes a thread of the pool and the refresh
// needs others, however few cores the machine has: the pool is widened meanwhile. However the test ends, the runs
// are let go before the repository closes, and the pool's size is put back.
class HeldGitRuns {
public:
    // The old size is read in the initialiser, before the body changes it. A pool of 2 threads
    // grows to 4, while one of 8 stays at 8.
    explicit HeldGitRuns(QStringList releases)
        : releases_(std::move(releases))
        , threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(threads_, 4));
    }
    // Creating a release file that already exists changes nothing, so this also fits a test that
    // got to its end. An object of this class has to be declared after the rig and the temporary
    // folder: it is then destroyed first, while the folder still exists and before the rig closes.
    ~HeldGitRuns()
    {
        for (const QString& release : releases_)
            touch(release);
        QThreadPool::globalInstance()->setMaxThreadCount(threads_);
    }
    // A copy would release the runs and put the pool's size back a second time, at the wrong
    // moment.
    HeldGitRuns(const HeldGitRuns&) = delete;
    HeldGitRuns& operator=(const HeldGitRuns&) = delete;

private:
    QStringList releases_;
    int threads_;
};

// A newer snapshot of the repository that lands while the working file is checked before a side is used (a refresh,
// as the watcher starts after any change) leaves the check without an answer for the snapshot it began on: the check
// is made again over the newer one, and the side is used without a question. The stand-in git holds the check's
// first content hash until the refresh has landed.
TEST(ResolutionViewModelTest, ASideUsedWhileANewerSnapshotLandsIsUsedWithoutAQuestion)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ASSERT_EQ(rig.blocks().size(), 2);
    ASSERT_EQ(rig.selectedConflictPath(), u"a.txt"_s);
    const QTemporaryDir programs;
    const QString held = programs.filePath(u"held"_s);
    const QString released = programs.filePath(u"released"_s);
    // The script looks through its arguments for hash-object. mkdir succeeds for one caller and
    // fails once the folder exists, so the first such run waits and later ones pass. In the end
    // each run becomes the real git with its arguments unchanged.
    const QString git = makeExecutable(programs.filePath(u"git"_s),
        "#!/bin/sh\nfor word in \"$@\"; do\n  if [ \"$word\" = hash-object ] && mkdir '" + QFile::encodeName(held)
            + "' 2>/dev/null; then\n    while [ ! -e '" + QFile::encodeName(released)
            + "' ]; do sleep 0.01; done\n  fi\ndone\nexec '" + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const HeldGitRuns holding({ released });
    // Set after the rig has read the repository, so the first load does not use up the one hold.
    rig.shell.rig.shell.gitExecutable->setPath(git);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    ASSERT_TRUE(resolution.useYoursCommand()->canExecute());

    resolution.useYoursCommand()->execute();
    // The folder appears when the script has begun to wait, which shows that the check is under
    // way and has no answer yet.
    ASSERT_TRUE(runUntil([&] { return QFileInfo::exists(held); }));
    const auto before = rig.repository().snapshot();
    QCoro::Task<> refreshing = rig.shell.workbench.session().refreshAsync();
    // Both conditions are needed: reading may not have begun at the first look, and a changed
    // snapshot shows that the refresh has really landed.
    ASSERT_TRUE(runUntil([&] { return !rig.repository().isReading() && rig.repository().snapshot() != before; }));
    // Released only now, so the check gets its answer for a snapshot that is no longer the current
    // one.
    ASSERT_TRUE(touch(released));
    ASSERT_TRUE(runUntil([&] { return !resolution.useYoursCommand()->isRunning(); }));

    ASSERT_EQ(resolution.useSideAction(), QString());
    ASSERT_TRUE(runUntil([&] { return rig.conflictPaths() == QStringList { u"b.txt"_s }; }))
        << rig.conflictPaths().join(u' ').toStdString();
    // The conflict is settled with the whole of the user's side: "ONE" and "SEVEN" in the two
    // blocks, and the lines between them as they were.
    EXPECT_EQ(folder.read(u"a.txt"_s), "ONE\ntwo\nthree\nfour\nfive\nsix\nSEVEN\n");
}

// A refresh pressed while the working file is checked before a side is used, and still reading when the check ends,
// makes the writer refuse with its sentence, not write nothing unsaid; once the status is shown, the side is used.
// The stand-in git holds the check's content hash until the refresh has begun, and the refresh's status until the
// choice has been answered.
TEST(ResolutionViewModelTest, ASideUsedWhileARefreshStillReadsIsRefusedAloud)
{
    TestRepository folder;
    conflictingMerge(folder);
    MergeRig rig(folder);
    ASSERT_EQ(rig.selectedConflictPath(), u"a.txt"_s);
    const QTemporaryDir programs;
    const QByteArray hashHeld = QFile::encodeName(programs.filePath(u"hash-held"_s));
    const QString hashReleased = programs.filePath(u"hash-released"_s);
    // This file is a switch and not a sign from the script: status runs pass freely until it
    // exists, so the test chooses which refresh is held.
    const QString statusHolds = programs.filePath(u"status-holds"_s);
    const QString statusHeld = programs.filePath(u"status-held"_s);
    const QString statusReleased = programs.filePath(u"status-released"_s);
    // Two independent holds in one script. The first hash-object waits for its release; the first
    // status run after the switch is set waits for another. Each marks its wait with a folder that
    // can be created once.
    const QString git = makeExecutable(programs.filePath(u"git"_s),
        "#!/bin/sh\nfor word in \"$@\"; do\n  if [ \"$word\" = hash-object ] && mkdir '" + hashHeld
            + "' 2>/dev/null; then\n    while [ ! -e '" + QFile::encodeName(hashReleased)
            + "' ]; do sleep 0.01; done\n  fi\n  if [ \"$word\" = status ] && [ -e '" + QFile::encodeName(statusHolds)
            + "' ] && mkdir '" + QFile::encodeName(statusHeld) + "' 2>/dev/null; then\n    while [ ! -e '"
            + QFile::encodeName(statusReleased) + "' ]; do sleep 0.01; done\n  fi\ndone\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    // Both release files are given, so a test that stops halfway leaves neither run waiting.
    const HeldGitRuns holding({ hashReleased, statusReleased });
    rig.shell.rig.shell.gitExecutable->setPath(git);
    ViewModels::ResolutionViewModel& resolution = rig.resolution();
    ASSERT_TRUE(resolution.useYoursCommand()->canExecute());

    resolution.useYoursCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return QFileInfo::exists(QFile::decodeName(hashHeld)); }));
    // Set once the hash is being held, so that the status run caught by the script is the one of
    // the refresh started next.
    ASSERT_TRUE(touch(statusHolds));
    QCoro::Task<> refreshing = rig.shell.workbench.session().refreshAsync();
    // The folder shows that git's status is waiting, and isReading that the repository counts the
    // refresh as unfinished. The check must end inside this stretch.
    ASSERT_TRUE(runUntil([&] { return QFileInfo::exists(statusHeld) && rig.repository().isReading(); }));
    const QByteArray conflicted = folder.read(u"a.txt"_s);
    ASSERT_TRUE(touch(hashReleased));
    ASSERT_TRUE(runUntil([&] { return !resolution.useYoursCommand()->isRunning(); }));

    // The command has ended while the refresh is still held, so the refusal must already be in the
    // status bar, with no question open and the file's bytes unchanged.
    EXPECT_EQ(rig.shell.rig.statusBar->status(), Application::RepositoryWriter::readingRefusal);
    EXPECT_EQ(resolution.useSideAction(), QString());
    EXPECT_EQ(folder.read(u"a.txt"_s), conflicted);
    ASSERT_TRUE(touch(statusReleased));
    ASSERT_TRUE(runUntil([&] { return !rig.repository().isReading(); }));
    // Both files are still in conflict after the refresh, so the refused choice was dropped and
    // not carried out late.
    ASSERT_EQ(rig.conflictPaths(), (QStringList { u"a.txt"_s, u"b.txt"_s }));

    ASSERT_TRUE(resolution.useYoursCommand()->canExecute());
    // The same command again, now with nothing reading. Both marker folders exist by this time, so
    // the script holds neither its hash nor its status runs, and the side is written.
    resolution.useYoursCommand()->execute();
    ASSERT_TRUE(runUntil([&] { return !resolution.useYoursCommand()->isRunning(); }));
    EXPECT_EQ(resolution.useSideAction(), QString());
    ASSERT_TRUE(runUntil([&] { return rig.conflictPaths() == QStringList { u"b.txt"_s }; }))
        << rig.conflictPaths().join(u' ').toStdString();
    EXPECT_EQ(folder.read(u"a.txt"_s), "ONE\ntwo\nthree\nfour\nfive\nsix\nSEVEN\n");
}

} // namespace
} // namespace Orvo::Tests
