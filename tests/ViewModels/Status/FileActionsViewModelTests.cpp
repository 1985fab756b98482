// The file row actions and the discard question over a real repository: what may be opened, the ignore rules and
// where they land, the discard question's texts and what confirming deletes, and the turn to a stash.

#include "Support/CaseNames.h"
#include "Support/TestRepository.h"
#include "ViewModels/BlockRepositories.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The executable flag sets the execute bit on the file, and opens is the expected answer of the
// open command. The two are separate because a file without the bit can still be refused for its
// name.
struct OpenCase {
    std::string name;
    QString path;
    bool executable;
    bool opens;
};

void PrintTo(const OpenCase& openCase, std::ostream* out)
{
    *out << openCase.name;
}

class FileOpening : public testing::TestWithParam<OpenCase> { };

TEST_P(FileOpening, IsRefusedForFilesThatWouldRunAProgramWhileRevealAndCopyWork)
{
    const OpenCase& openCase = GetParam();
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.write(openCase.path, "content\n");
    // Replaces the permissions with read and execute for the owner. This comes before the rig is
    // built, so the status is first read with the bit in place.
    if (openCase.executable)
        QFile::setPermissions(folder.path(openCase.path), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    StatusPageRig rig(folder);
    // The first argument of row() picks the side: false is the unstaged list, true the staged one.
    // The file is untracked, so it is found on the unstaged side. The commands take their row
    // wrapped in a QVariant.
    const QVariant row = QVariant::fromValue(rig.row(false, openCase.path));
    ViewModels::FileActionsViewModel& files = rig.files();

    EXPECT_EQ(files.openCommand()->canExecute(row), openCase.opens);
    // Executed for the refused files too. The recorded calls below then show that a refusal holds
    // even when the command is run without asking canExecute() first.
    files.openCommand()->execute(row);
    EXPECT_TRUE(files.revealCommand()->canExecute(row));
    EXPECT_TRUE(files.copyPathCommand()->canExecute(row));
    files.revealCommand()->execute(row);
    files.copyPathCommand()->execute(row);

    const QString full = folder.path(openCase.path);
    // The host records its calls in order. For notes.txt they are open, reveal and copy; for
    // build.sh just reveal and copy, so an open that slipped through would show as an extra entry.
    QStringList expected;
    if (openCase.opens)
        expected.append(u"open "_s + full);
    expected += QStringList { u"reveal file "_s + full, u"copy "_s + full };
    EXPECT_EQ(rig.host.calls, expected);
}

// "run-me" has no extension, so its execute bit alone decides. The other refused files lack the
// bit and are refused for their extension, and "setup.EXE" and "tool.Ps1" show that upper and
// lower case make no difference there.
INSTANTIATE_TEST_SUITE_P(Files, FileOpening,
    testing::Values(OpenCase { "PlainText", u"notes.txt"_s, false, true },
        OpenCase { "ExecuteBit", u"run-me"_s, true, false },
        OpenCase { "DesktopEntry", u"app.desktop"_s, false, false },
        OpenCase { "ProgramExtension", u"setup.EXE"_s, false, false },
        OpenCase { "Script", u"tool.Ps1"_s, false, false }, OpenCase { "Shell", u"build.sh"_s, false, false }),
    CaseName());

// The row is taken while the file exists and the file is removed afterwards, so the command works
// with a stale row. It has to look at the disk when it runs, and it answers with a notice.
TEST(FileActionsViewModelTest, AFileDeletedBeforeOpeningSaysItIsNotInTheWorkingTree)
{
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.write(u"gone.txt"_s, "g\n");
    StatusPageRig rig(folder);
    const QVariant row = QVariant::fromValue(rig.row(false, u"gone.txt"_s));
    QFile::remove(folder.path(u"gone.txt"_s));

    rig.files().openCommand()->execute(row);

    EXPECT_EQ(rig.shell.rig.statusBar->notice(), u"gone.txt is not in the working tree."_s);
}

TEST(FileActionsViewModelTest, WithoutAWindowNothingIsOpened)
{
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.write(u"notes.txt"_s, "n\n");
    StatusPageRig rig(folder);
    // Takes the host away from the shell while the rig's recorder lives on. Each of the three
    // commands has to cope with the missing host, and any call that still reached the recorder
    // would show in its list.
    rig.shell.shell->setHost(nullptr);
    const QVariant row = QVariant::fromValue(rig.row(false, u"notes.txt"_s));

    rig.files().openCommand()->execute(row);
    rig.files().revealCommand()->execute(row);
    rig.files().copyPathCommand()->execute(row);

    EXPECT_TRUE(rig.host.calls.isEmpty());
}

TEST(FileActionsViewModelTest, TheIgnoreChoicesOfAnUntrackedFileLandInGitignore)
{
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.write(u"docs/notes.txt"_s, "n\n");
    folder.write(u"docs/other.md"_s, "o\n");
    StatusPageRig rig(folder);
    // A copy of the row, taken before the rule is written. Its choices stay usable after the file
    // has left the list.
    const ViewModels::StatusRow row = rig.row(false, u"docs/notes.txt"_s);
    ASSERT_TRUE(row.offersIgnore());
    // The labels are read through these choices next, so a missing one has to stop the test here
    // and not be dereferenced.
    ASSERT_TRUE(row.ignoreFile() && row.ignoreExtension() && row.ignoreFolder());
    EXPECT_EQ(row.ignoreFile()->label, u"This file"_s);
    EXPECT_EQ(row.ignoreExtension()->label, u"All *.txt files"_s);
    EXPECT_EQ(row.ignoreFolder()->label, u"Folder docs/"_s);

    // This command takes one of the row's ignore choices as its argument, not the row itself.
    StatusPageRig::run(rig.files().ignoreCommand(), QVariant::fromValue(*row.ignoreExtension()));

    // The rule goes into the .gitignore at the root although the file lies in docs/. A pattern
    // without a slash matches at every depth, so "*.txt" covers docs/notes.txt.
    EXPECT_EQ(folder.read(u".gitignore"_s), "*.txt\n");
    // notes.txt leaves the list and the new .gitignore joins it as an untracked file. other.md
    // stays because its extension differs. keep.txt matches the pattern too, but it is tracked,
    // and ignore rules do not touch tracked files.
    ASSERT_TRUE(runUntil([&] {
        return StatusPageRig::pathsOf(*rig.lists().unstagedFiles())
            == QStringList { u".gitignore"_s, u"docs/other.md"_s };
    }));
    EXPECT_FALSE(rig.files().ignoreCommand()->canExecute(QVariant()));
}

TEST(FileActionsViewModelTest, ACheckedOutSubmoduleOpensAsTheCurrentRepository)
{
    TestRepository inner;
    inner.commitFile(u"inner.txt"_s, "i\n", u"Inner"_s);
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    // Git refuses by default to clone a submodule from a local path, so the protocol is allowed
    // for this one command. "submodule add" also stages the new submodule, which is why its row is
    // looked up on the staged side.
    folder.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, inner.root(), u"sub"_s });
    StatusPageRig rig(folder);
    const QVariant row = QVariant::fromValue(rig.row(true, u"sub"_s));
    ASSERT_FALSE(rig.row(true, u"sub"_s).isFile());
    ASSERT_TRUE(rig.files().openSubmoduleCommand()->canExecute(row));

    StatusPageRig::run(rig.files().openSubmoduleCommand(), row);

    ASSERT_TRUE(rig.shell.repository().hasRepository());
    // The snapshot's root is now the folder of the submodule, so the shell has moved from the
    // outer repository to the inner one.
    EXPECT_EQ(rig.shell.repository().snapshot()->root, folder.path(u"sub"_s));
}

// Deleting takes two steps: the discard command opens the question, and the question's own command
// does the work. The file is checked after each step.
TEST(DiscardViewModelTest, AnUntrackedFileIsDeletedAfterItsQuestion)
{
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.write(u"scratch.txt"_s, "s\n");
    StatusPageRig rig(folder);
    ViewModels::DiscardViewModel& discard = rig.discard();
    EXPECT_FALSE(discard.discardSelectedCommand()->canExecute());

    rig.selection().setSelectedUnstaged(rig.row(false, u"scratch.txt"_s));
    ASSERT_TRUE(discard.discardSelectedCommand()->canExecute());
    discard.discardSelectedCommand()->execute();

    ASSERT_TRUE(discard.confirmation()->isOpen());
    EXPECT_EQ(discard.title(), u"Delete untracked file?"_s);
    EXPECT_EQ(discard.confirmation()->text(), u"scratch.txt"_s);
    EXPECT_TRUE(discard.description().endsWith(u"There is no undo."_s));
    // The question is open and the file is still on disk: until the confirmation nothing may be
    // deleted, since git holds no copy of an untracked file.
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"scratch.txt"_s)));

    StatusPageRig::run(discard.confirmation()->confirmCommand());

    EXPECT_FALSE(QFileInfo::exists(folder.path(u"scratch.txt"_s)));
    EXPECT_FALSE(discard.confirmation()->isOpen());
    // The status has been read again after the deletion, so the row is gone, and the selection
    // that pointed to it went with it.
    EXPECT_TRUE(rig.lists().unstagedEmpty());
    EXPECT_FALSE(rig.selection().hasSelection());
}

TEST(DiscardViewModelTest, ThreeFilesAreNamedAndOnlyStagedRowsOfferNoDiscard)
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.write(u"b.txt"_s, "b\n");
    folder.commitAll(u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.write(u"b.txt"_s, "b2\n");
    folder.write(u"c.txt"_s, "c\n");
    // c.txt is new and fully staged, so it has a row on the staged side and none on the unstaged
    // side.
    folder.git({ u"add"_s, u"c.txt"_s });
    StatusPageRig rig(folder);

    // A discard works on unstaged rows, so a staged row as the only selection leaves the command
    // off.
    rig.selection().setSelectedStaged(rig.row(true, u"c.txt"_s));
    EXPECT_FALSE(rig.discard().discardSelectedCommand()->canExecute());

    // Picking two unstaged rows brings the command back. The title counts them and the text names
    // them, and c.txt is in neither.
    rig.pick(false, { u"a.txt"_s, u"b.txt"_s });
    rig.discard().discardSelectedCommand()->execute();
    EXPECT_EQ(rig.discard().title(), u"Discard changes in 2 files?"_s);
    EXPECT_EQ(rig.discard().confirmation()->text(), u"a.txt, b.txt"_s);
    StatusPageRig::run(rig.discard().confirmation()->confirmCommand());
    // The index still holds the committed text of both files, so discarding brings back "a\n" and
    // "b\n". The staged c.txt keeps its content.
    EXPECT_EQ(folder.read(u"a.txt"_s), "a\n");
    EXPECT_EQ(folder.read(u"b.txt"_s), "b\n");
    EXPECT_EQ(folder.read(u"c.txt"_s), "c\n");
}

TEST(DiscardViewModelTest, StashInsteadWithOnlySubmoduleChangesKeepsTheQuestionOpenWithWhy)
{
    TestRepository inner;
    inner.commitFile(u"inner.txt"_s, "i\n", u"Inner"_s);
    TestRepository folder;
    folder.commitFile(u"keep.txt"_s, "k\n", u"Start"_s);
    folder.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, inner.root(), u"sub"_s });
    // Commits the added submodule, so that its later move is the only change left in the outer
    // repository.
    folder.git({ u"commit"_s, u"-q"_s, u"-m"_s, u"Sub"_s });
    // An empty commit inside the submodule moves its HEAD away from the commit that the outer
    // repository records. This is enough for git to list "sub" as modified, although no file
    // changed.
    TestRepository::runGit(folder.path(u"sub"_s), { u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Moved"_s });
    StatusPageRig rig(folder);
    ASSERT_EQ(StatusPageRig::pathsOf(*rig.lists().unstagedFiles()), QStringList { u"sub"_s });

    rig.selection().setSelectedUnstaged(rig.row(false, u"sub"_s));
    rig.discard().discardSelectedCommand()->execute();
    ASSERT_TRUE(rig.discard().confirmation()->isOpen());
    // Git's stash leaves submodules out, so with "sub" as the only change there would be nothing
    // to save. The refusal appears in the open question, and the user can still choose there.
    rig.discard().stashInsteadOfDiscardCommand()->execute();

    EXPECT_TRUE(rig.discard().confirmation()->isOpen());
    EXPECT_EQ(rig.discard().confirmation()->message(),
        u"Nothing to stash: only submodules changed, and a stash does not keep what a submodule has checked out or "
        u"changed. Commit or update the submodules instead."_s);
}

TEST(DiscardViewModelTest, ADiscardWithNoResultKeepsTheQuestionOpenWithTheFallbackSentence)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    // The rig is built and the question opened while the repository still works. The failure is
    // set up after that, so that it strikes the confirmed discard and not the steps leading up to
    // it.
    StatusPageRig rig(folder);
    rig.selection().setSelectedUnstaged(rig.row(false, u"a.txt"_s));
    rig.discard().discardSelectedCommand()->execute();
    // The writer cannot show what the write left, so the write has no result to report.
    failApplyingSnapshots(rig.shell.repository());

    StatusPageRig::run(rig.discard().confirmation()->confirmCommand());

    // With no result there is no particular reason to show, so the general sentence stands in. The
    // question stays open and can be confirmed again.
    EXPECT_TRUE(rig.discard().confirmation()->isOpen());
    EXPECT_EQ(rig.discard().confirmation()->message(), u"The changes could not be discarded. Refresh and try again."_s);
}

TEST(DiscardViewModelTest, StashInsteadWithFileChangesClosesTheQuestion)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    StatusPageRig rig(folder);
    rig.selection().setSelectedUnstaged(rig.row(false, u"a.txt"_s));
    rig.discard().discardSelectedCommand()->execute();
    // One tracked file gets this title. An untracked file is asked about as a deletion, and
    // several files by their number.
    EXPECT_EQ(rig.discard().title(), u"Discard changes?"_s);

    rig.discard().stashInsteadOfDiscardCommand()->execute();

    EXPECT_FALSE(rig.discard().confirmation()->isOpen());
    // The edited text is still on disk, so leaving the question this way discards nothing.
    EXPECT_EQ(folder.read(u"a.txt"_s), "a2\n");
}

} // namespace
} // namespace Orvo::Tests
