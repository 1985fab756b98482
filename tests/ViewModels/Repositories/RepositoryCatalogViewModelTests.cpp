// The repository list page over a head-less shell: the real catalog adapter (list file in a temporary settings
// folder, probes and git init through the real git), real repositories in temporary folders, and a window host
// whose folder picker answers what the test chooses.

#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include "Support/Files.h"
#include "Support/TestRepository.h"
#include "ViewModels/CapturedFailures.h"
#include "ViewModels/RowSignals.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Orvo::Tests {
namespace {

using Domain::WorkspaceSection;
using ViewModels::CatalogScope;
using ViewModels::LocalRepositoryRow;
using ViewModels::RepositoryCatalogViewModel;
using namespace Qt::StringLiterals;

// The branch tests expect "main" from these repositories, and the one committed file lets them
// check later that the work tree was left alone.
TestRepository committedIn(const QString& name)
{
    TestRepository repository = TestRepository::inFolderNamed(name);
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    return repository;
}

// Temporary folders may be reached through a symbolic link, so two spellings of one folder are
// compared by their resolved form. A path that does not exist resolves to an empty string.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Holds one shell, one window host and one failure log per test. The helpers drive the page
// through its commands, as a window would, and each test then reads the state, the rows and the
// host's recorded calls.
class RepositoryCatalogTest : public testing::Test {
protected:
    RepositoryCatalogTest() { rig.shell->setHost(&host); }
    ~RepositoryCatalogTest() override
    {
        // A test may have ended the shell itself. Otherwise it ends here, because members are
        // destroyed in reverse order and the host would be gone before the rig.
        if (!rig.disposed)
            rig.dispose();
        // Checked after the shell has ended, so failures raised during the shutdown count too. It
        // has to be an EXPECT: gtest's ASSERT macros cannot be used in a destructor.
        EXPECT_TRUE(failures.seen().empty());
    }

    RepositoryCatalogViewModel& page() { return rig.catalog; }
    Application::CatalogModel& model() { return rig.workbench.catalog(); }
    ViewModels::CatalogState& state() { return *page().state(); }
    ViewModels::LocalRepositoriesViewModel& local() { return *page().local(); }

    // Shows the repository list as the shell's Open does and lets the read it starts finish.
    void showList()
    {
        rig.shell->openCommand()->execute();
        ASSERT_EQ(rig.navigator.section(), WorkspaceSection::Repositories);
        settle();
    }
    // A failed ASSERT returns from this helper only; the calling test goes on and is reported as
    // failed.
    void settle()
    {
        ASSERT_TRUE(runUntil([this] { return !model().isBusy(); }));
    }
    // Adds the folder through the tool bar's New, the picker answering it.
    void add(const std::optional<QString>& folder)
    {
        // No value stands for a picker closed without a choice. The answer stays in the host until
        // the next add() replaces it.
        host.folder = folder;
        finish(local().addRepositoryCommand()->executeAsync());
    }
    // Meant for folders that still exist: two missing folders would both resolve to an empty path
    // and compare equal. Gives null when nothing is listed for the folder.
    LocalRepositoryRow* rowAt(const QString& folder)
    {
        for (LocalRepositoryRow* row : local().localRows()->rows())
            if (canonical(row->path()) == canonical(folder))
                return row;
        return nullptr;
    }

    // Declared first, so the log is still there while the shell and the host are destroyed.
    CapturedFailures failures;
    HeadlessShell rig;
    RecordingHost host;
};

// Same set-up under a second suite name, so the tests that break something on purpose can be
// picked by a gtest filter.
class RepositoryCatalogFaultTest : public RepositoryCatalogTest { };

// Follows one repository the whole way: empty list, add, selection, open, and the row's new
// opening time.
TEST_F(RepositoryCatalogTest, AddingARepositoryListsAndSelectsItAndOpenShowsTheWorkspace)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    EXPECT_EQ(local().localHeaderText(), u"Local repositories (0)"_s);
    EXPECT_EQ(local().localCountText(), u"0"_s);
    // Nothing is selected in an empty list, so there is nothing to open.
    EXPECT_FALSE(page().openSelectedRepositoryCommand()->canExecute());

    // Connected before the add, since a spy counts only what is emitted after it is made.
    QSignalSpy rowsChanged(local().localRows(), &QAbstractItemModel::rowsInserted);
    add(repository.root());
    ASSERT_EQ(local().localRows()->rows().size(), 1);
    LocalRepositoryRow* row = local().localRows()->rows().front();
    EXPECT_EQ(state().selectedLocal(), row);
    EXPECT_TRUE(state().hasSelection());
    EXPECT_GE(rowsChanged.count(), 1);
    EXPECT_EQ(row->name(), u"alpha"_s);
    EXPECT_EQ(canonical(row->path()), canonical(repository.root()));
    EXPECT_EQ(row->statusText(), u"Valid"_s);
    EXPECT_EQ(row->linkText(), u"Local repository · Link verified"_s);
    EXPECT_EQ(row->branchText(), u"main"_s);
    EXPECT_EQ(row->remoteText(), u"No origin remote"_s);
    EXPECT_EQ(row->lastOpenedText(), u"Never"_s);
    EXPECT_EQ(state().message(), u"alpha added. Choose Open to start working in it."_s);
    EXPECT_EQ(local().localHeaderText(), u"Local repositories (1)"_s);
    EXPECT_EQ(page().allCountText(), u"1"_s);
    EXPECT_FALSE(state().isChoosingFolder());
    // One add asks the host exactly once, and for nothing but the folder.
    EXPECT_EQ(host.calls, QStringList { u"pick folder"_s });

    ASSERT_TRUE(page().openSelectedRepositoryCommand()->canExecute());
    finish(page().openSelectedRepositoryCommand()->executeAsync());
    ASSERT_TRUE(rig.repository().hasRepository());
    // The snapshot's root may be spelt differently from the test's path, so both are resolved
    // first.
    EXPECT_EQ(canonical(rig.repository().snapshot()->root), canonical(repository.root()));
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_TRUE(rig.shell->showsWorkspace());
    EXPECT_EQ(page().repository(), &rig.repository());
    // Opening recorded it: the same row now says when.
    ASSERT_TRUE(runUntil([row] { return row->lastOpenedText() != u"Never"_s; }));
    // Comparing pointers shows that the row was updated in place; a rebuilt row with equal texts
    // would fail here.
    EXPECT_EQ(local().localRows()->rows(), QList<LocalRepositoryRow*> { row });
}

// What the picker came to: a closed picker changes nothing, a failed one says so, an already listed folder selects
// its row again.
TEST_F(RepositoryCatalogTest, ThePickersAnswerDecidesTheMessageAndTheSelection)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    add(repository.root());
    LocalRepositoryRow* row = state().selectedLocal();
    ASSERT_NE(row, nullptr);
    // Cleared so that the selection made by the last add below can only come from that add.
    state().setSelectedLocal(nullptr);

    add(std::nullopt);
    // The text is still the one from the first add: closing the picker neither clears nor replaces
    // it.
    EXPECT_EQ(state().message(), u"alpha added. Choose Open to start working in it."_s);
    EXPECT_EQ(state().selectedLocal(), nullptr);

    // The folder is the valid, already listed one, so the message below can only stem from the
    // picker's failure.
    host.pickerFails = true;
    add(repository.root());
    EXPECT_EQ(state().message(),
        u"The folder could not be added. Check the folder and your Git installation, then try again."_s);
    EXPECT_EQ(state().selectedLocal(), nullptr);
    // The flag has to fall on the failing path as well, because New cannot be executed while it is
    // set.
    EXPECT_FALSE(state().isChoosingFolder());

    host.pickerFails = false;
    add(repository.root());
    EXPECT_EQ(state().message(), u"alpha is already in the list."_s);
    EXPECT_EQ(state().selectedLocal(), row);
    // Choosing a listed folder again selects the existing row and adds no second one.
    EXPECT_EQ(local().localRows()->rows().size(), 1);
}

// Adding takes two steps here: the plain folder only opens a question, and the entry, its
// selection and the .git folder come with the confirmation.
TEST_F(RepositoryCatalogTest, AddingAPlainFolderAsksToInitialiseItAndConfirmingSelectsTheNewRepository)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"plain"_s);
    // Existing content, read back at the end to show that initialising keeps it.
    writeFile(folder + u"/notes.txt"_s, "kept\n");
    showList();

    add(folder);
    ViewModels::Confirmation<QString>& question = *local().initialization();
    ASSERT_TRUE(question.isOpen());
    EXPECT_EQ(question.text(), folder + u" is not a Git repository yet. Initialize a new repository there?"_s);
    EXPECT_EQ(state().message(), u"This folder is not a Git repository."_s);
    // Until the question is answered the folder is neither listed nor selected.
    EXPECT_TRUE(local().localRows()->rows().isEmpty());
    EXPECT_EQ(state().selectedLocal(), nullptr);

    ASSERT_TRUE(question.confirmCommand()->canExecute());
    finish(question.confirmCommand()->executeAsync());
    EXPECT_FALSE(question.isOpen());
    ASSERT_EQ(local().localRows()->rows().size(), 1);
    EXPECT_EQ(state().selectedLocal(), local().localRows()->rows().front());
    EXPECT_EQ(state().message(), u"Initialized an empty repository in plain. Choose Open to start working in it."_s);
    EXPECT_TRUE(QFileInfo(folder + u"/.git"_s).isDir());
    EXPECT_EQ(bytesOf(folder + u"/notes.txt"_s), "kept\n");
    EXPECT_TRUE(page().openSelectedRepositoryCommand()->canExecute());
}

// Unlike a successful confirmation, a failed one leaves the question open and the list empty.
TEST_F(RepositoryCatalogTest, AFailedInitialisationKeepsTheQuestionOpenWithTheCatalogsMessage)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"plain"_s);
    QDir().mkpath(folder);
    showList();
    add(folder);
    ViewModels::Confirmation<QString>& question = *local().initialization();
    ASSERT_TRUE(question.isOpen());

    // The folder became a file before the answer: git cannot make a repository there.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeFile(folder, "not a folder\n");
    finish(question.confirmCommand()->executeAsync());
    EXPECT_TRUE(question.isOpen());
    EXPECT_EQ(question.message(),
        u"Git could not initialize a repository in this folder. Check folder access and your Git installation."_s);
    // The same text is shown in two places, on the question and as the page's message.
    EXPECT_EQ(state().message(), question.message());
    EXPECT_TRUE(local().localRows()->rows().isEmpty());
    // The file that took the folder's place must survive the failed attempt.
    EXPECT_EQ(bytesOf(folder), "not a folder\n");
}

// The gate keeps the picker open for as long as the test needs, which makes the overlap of two
// runs repeatable instead of a matter of timing.
TEST_F(RepositoryCatalogTest, ASecondAddWhileThePickerIsOpenDoesNothing)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    host.folder = repository.root();
    host.folderGate = Application::AsyncCompletion::create();

    ViewModels::AsyncCommand& add = *local().addRepositoryCommand();
    // Started without waiting: the run cannot end before the gate is completed, so finish() here
    // would wait for something that has not happened yet.
    add.execute();
    ASSERT_TRUE(state().isChoosingFolder());
    EXPECT_FALSE(add.canExecute());
    // The shell's own Open is blocked as well while a folder is being chosen.
    EXPECT_FALSE(rig.shell->openCommand()->canExecute());
    // The command lets a second run start; it finds the picker open and stops.
    finish(add.executeAsync());
    EXPECT_EQ(host.calls, QStringList { u"pick folder"_s });

    host.folderGate->complete();
    ASSERT_TRUE(runUntil([this] { return !state().isChoosingFolder(); }));
    // Still a single call after the gate opens, so the second run was dropped and not queued.
    EXPECT_EQ(host.calls, QStringList { u"pick folder"_s });
    EXPECT_EQ(local().localRows()->rows().size(), 1);
    EXPECT_TRUE(add.canExecute());
    EXPECT_TRUE(rig.shell->openCommand()->canExecute());
}

// Takes the host away, tries each request that needs one, then puts it back.
TEST_F(RepositoryCatalogTest, WithoutAWindowNewAndTheWindowRequestsDoNothing)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    add(repository.root());
    LocalRepositoryRow* row = state().selectedLocal();
    ASSERT_NE(row, nullptr);
    // Kept to show that the requests below leave the message of the add as it was.
    const QString before = state().message();

    rig.shell->setHost(nullptr);
    finish(local().addRepositoryCommand()->executeAsync());
    page().revealCommand()->execute(QVariant::fromValue(row));
    page().requestSettingsCommand()->execute();
    EXPECT_FALSE(state().isChoosingFolder());
    EXPECT_EQ(state().message(), before);
    // The one call recorded is the pick from the set-up; none of the three requests reached the
    // host.
    EXPECT_EQ(host.calls, QStringList { u"pick folder"_s });

    rig.shell->setHost(&host);
    // The same command with the same row works once a host is back, so only the missing host had
    // held it up.
    page().revealCommand()->execute(QVariant::fromValue(row));
    EXPECT_EQ(host.calls.back(), u"reveal "_s + row->path());
}

TEST_F(RepositoryCatalogTest, RemovingAsksFirstAndTakesOnlyTheEntryOffTheList)
{
    const TestRepository alpha = committedIn(u"alpha"_s);
    const TestRepository beta = committedIn(u"beta"_s);
    showList();
    // With no selection and no parameter there is no row to ask about.
    EXPECT_FALSE(local().requestRemoveRepositoryCommand()->canExecute());
    add(alpha.root());
    add(beta.root());
    LocalRepositoryRow* alphaRow = rowAt(alpha.root());
    LocalRepositoryRow* betaRow = rowAt(beta.root());
    ASSERT_TRUE(alphaRow && betaRow);
    // The latest addition holds the selection, which makes alpha the "other" row for the question
    // below.
    ASSERT_EQ(state().selectedLocal(), betaRow);
    ViewModels::Confirmation<LocalRepositoryRow*>& removal = *local().removal();

    // Asking about another row selects it; a change of selection takes the question back.
    local().requestRemoveRepositoryCommand()->execute(QVariant::fromValue(alphaRow));
    EXPECT_EQ(state().selectedLocal(), alphaRow);
    ASSERT_TRUE(removal.isOpen());
    EXPECT_EQ(removal.text(), u"Remove alpha from Orvo's list? The folder and its files stay on disk."_s);
    // If the question outlived the selection, a confirmation could remove a row the user is no
    // longer looking at.
    state().setSelectedLocal(betaRow);
    EXPECT_FALSE(removal.isOpen());

    // Without a parameter the question is about the selected row.
    ASSERT_TRUE(local().requestRemoveRepositoryCommand()->canExecute());
    local().requestRemoveRepositoryCommand()->execute();
    // The question keeps the row it was opened for, and the confirmation acts on that subject.
    ASSERT_EQ(removal.subject(), std::optional<LocalRepositoryRow*>(betaRow));
    finish(removal.confirmCommand()->executeAsync());
    EXPECT_FALSE(removal.isOpen());
    EXPECT_EQ(state().selectedLocal(), nullptr);
    EXPECT_EQ(local().localRows()->rows(), QList<LocalRepositoryRow*> { alphaRow });
    EXPECT_EQ(state().message(), u"beta was removed from the list. Its folder and files were not changed."_s);
    // The file's content and a full 40-digit commit id show that both the work tree and the
    // history are still there.
    EXPECT_EQ(beta.read(u"a.txt"_s), "a\n");
    EXPECT_EQ(beta.head().size(), 40);

    // The list file agrees: a re-read brings nothing back.
    finish(page().refreshCatalogCommand()->executeAsync());
    EXPECT_EQ(local().localRows()->rows(), QList<LocalRepositoryRow*> { alphaRow });
}

// Back needs two things at once, an open repository and the list being shown. The test walks
// through no repository, repository already in view, list shown over it, and repository closed.
TEST_F(RepositoryCatalogTest, BackReturnsToTheOpenRepositoryOnlyWhileOneIsOpen)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    ViewModels::RelayCommand& back = *page().backCommand();
    EXPECT_FALSE(back.canExecute());

    add(repository.root());
    finish(page().openSelectedRepositoryCommand()->executeAsync());
    ASSERT_TRUE(rig.repository().hasRepository());
    // A repository is open, but its workspace is what is on screen, so there is nothing to go back
    // to.
    EXPECT_FALSE(back.canExecute());

    QSignalSpy backChanged(&back, &ViewModels::Command::canExecuteChanged);
    showList();
    // A bound button asks canExecute() again only when this signal comes, so a right value without
    // the signal would not be enough.
    EXPECT_GE(backChanged.count(), 1);
    ASSERT_TRUE(back.canExecute());
    back.execute();
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_FALSE(back.canExecute());

    finish(rig.shell->closeRepositoryCommand()->executeAsync());
    showList();
    EXPECT_FALSE(back.canExecute());
}

// An entry whose folder went away: the re-read keeps its row and marks it; it cannot be opened and the page stays.
TEST_F(RepositoryCatalogTest, AVanishedFolderKeepsItsRowWhichCannotBeOpened)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"gone"_s);
    // The test deletes this folder itself, so it lives in a scratch folder. Naming the branch
    // keeps the result independent of the user's Git configuration.
    TestRepository::runGit(scratch.path(), { u"init"_s, u"-q"_s, u"-b"_s, u"main"_s, folder });
    showList();
    add(folder);
    LocalRepositoryRow* row = state().selectedLocal();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(page().openSelectedRepositoryCommand()->canExecute());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Connected after the folder is gone and before the re-read, so what it counts belongs to the
    // re-read.
    QSignalSpy linkChanged(row, &LocalRepositoryRow::linkTextChanged);
    finish(page().refreshCatalogCommand()->executeAsync());
    EXPECT_EQ(local().localRows()->rows(), QList<LocalRepositoryRow*> { row });
    EXPECT_EQ(state().selectedLocal(), row);
    EXPECT_TRUE(row->isBroken());
    EXPECT_EQ(row->statusText(), u"Missing"_s);
    EXPECT_EQ(row->linkText(), u"Folder not found · move it back or remove this entry"_s);
    EXPECT_GE(linkChanged.count(), 1);
    // The row is still selected, so the refusal comes from its broken state and not from a lost
    // selection.
    EXPECT_FALSE(page().openSelectedRepositoryCommand()->canExecute());

    // Goes in by the row instead of the selection, a second way to open that has to stop at the
    // missing folder too.
    finish(page().openEntryCommand()->executeAsync(QVariant::fromValue(row)));
    EXPECT_FALSE(rig.repository().hasRepository());
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::Repositories);
    EXPECT_EQ(state().message(), u"Folder not found · move it back or remove this entry"_s);

    // Drops the folder pick of the set-up, leaving only the reveal to compare.
    host.calls.clear();
    page().revealCommand()->execute(QVariant::fromValue(row));
    EXPECT_EQ(host.calls, QStringList { u"reveal "_s + row->path() });
    // The host is still asked for a missing folder, and this message then replaces the one about
    // the broken link.
    EXPECT_EQ(state().message(), u"This folder is no longer available."_s);
}

// Rows are made once per listed repository: re-reads, additions and re-entering the page keep the same objects.
TEST_F(RepositoryCatalogTest, RowsSurviveReReadsAndAdditions)
{
    const TestRepository alpha = committedIn(u"alpha"_s);
    const TestRepository beta = committedIn(u"beta"_s);
    showList();
    add(alpha.root());
    LocalRepositoryRow* alphaRow = rowAt(alpha.root());
    ASSERT_NE(alphaRow, nullptr);

    add(beta.root());
    LocalRepositoryRow* betaRow = rowAt(beta.root());
    ASSERT_NE(betaRow, nullptr);
    // Adding beta must not have rebuilt the row of alpha.
    EXPECT_EQ(rowAt(alpha.root()), alphaRow);
    EXPECT_EQ(state().selectedLocal(), betaRow);

    finish(page().refreshCatalogCommand()->executeAsync());
    // Two ways back to the list: from another section, and then Open once more while the list is
    // already shown.
    rig.navigator.showFileStatus();
    showList();
    rig.shell->openCommand()->execute();
    settle();
    EXPECT_EQ(local().localRows()->rows().size(), 2);
    EXPECT_EQ(rowAt(alpha.root()), alphaRow);
    EXPECT_EQ(rowAt(beta.root()), betaRow);
    // The selection is a row pointer, so it can survive the re-reads only if the row object does.
    EXPECT_EQ(state().selectedLocal(), betaRow);
    EXPECT_EQ(alphaRow->statusText(), u"Valid"_s);
}

// The row of each listed repository, in the list's order, as a view reads it.
QStringList namesIn(const QAbstractItemModel& list)
{
    // Reads through index() and data() and not the typed rows, so a model that answers its views
    // wrongly would show up here.
    QStringList names;
    for (int position = 0; position < list.rowCount(); ++position)
        names.append(list.index(position, 0).data(ViewModels::LocalRepositoryList::NameRole).toString());
    return names;
}

// A re-read that finds one repository on another branch changes that row in place: its own dataChanged, no reset
// and no row signals, and the other row's entry is not announced again.
TEST_F(RepositoryCatalogTest, AReReadThatChangesOneRepositoryAnnouncesOnlyThatRow)
{
    const TestRepository alpha = committedIn(u"alpha"_s);
    const TestRepository beta = committedIn(u"beta"_s);
    showList();
    add(alpha.root());
    add(beta.root());
    const ViewModels::LocalRepositoryList& list = *local().localRows();
    ASSERT_EQ(list.count(), 2);
    // Positions are looked up and not assumed; the two checks below keep a row that was not found
    // from being used as an index.
    const int betaAt = list.indexOf(rowAt(beta.root()));
    const int alphaAt = list.indexOf(rowAt(alpha.root()));
    ASSERT_GE(betaAt, 0);
    ASSERT_GE(alphaAt, 0);
    const QStringList order = namesIn(list);

    // Creates the branch at the same commit, so the branch name is what differs at the next read.
    beta.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"topic"_s });
    // Attached after both additions, so their insert signals are not counted.
    const RowSignals seen(list);
    finish(page().refreshCatalogCommand()->executeAsync());

    EXPECT_EQ(list.index(betaAt).data(ViewModels::LocalRepositoryList::BranchTextRole).toString(), u"topic"_s);
    EXPECT_EQ(list.index(alphaAt).data(ViewModels::LocalRepositoryList::BranchTextRole).toString(), u"main"_s);
    // Comparing with a one-element list rules out an announcement for alpha, and also one that
    // spans both rows.
    EXPECT_EQ(seen.rowsChangedIn(ViewModels::LocalRepositoryList::BranchTextRole), QList<int> { betaAt });
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(seen.layout.count(), 0);
    EXPECT_EQ(seen.inserted.count(), 0);
    EXPECT_EQ(seen.removed.count(), 0);
    EXPECT_EQ(seen.moved.count(), 0);
    EXPECT_EQ(namesIn(list), order);
}

// Adding a repository inserts its row where the list shows it, removing one removes only its row, and opening one
// moves its row to the top: row signals each time, never a reset.
TEST_F(RepositoryCatalogTest, AddingRemovingAndOpeningRepositoriesMoveTheirRowsOnly)
{
    const TestRepository alpha = committedIn(u"alpha"_s);
    const TestRepository beta = committedIn(u"beta"_s);
    const TestRepository gamma = committedIn(u"gamma"_s);
    showList();
    add(alpha.root());
    const ViewModels::LocalRepositoryList& list = *local().localRows();
    const RowSignals seen(list);

    add(beta.root());
    ASSERT_EQ(seen.inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last. Equal first and last mean that one
    // row came in; two rows at the top would give 0 and 1.
    const int betaAt = seen.inserted.front().at(1).toInt();
    EXPECT_EQ(seen.inserted.front().at(2).toInt(), betaAt);
    EXPECT_EQ(list.index(betaAt).data(ViewModels::LocalRepositoryList::NameRole).toString(), u"beta"_s);
    // The position announced leads to the very row object found by folder, not just to an equal
    // name.
    EXPECT_EQ(list.index(betaAt).data(ViewModels::LocalRepositoryList::RowRole).value<QObject*>(), rowAt(beta.root()));
    add(gamma.root());
    ASSERT_EQ(seen.inserted.count(), 2);
    ASSERT_EQ(list.count(), 3);

    // Opening alpha records it: it moves to the top.
    state().setSelectedLocal(rowAt(alpha.root()));
    finish(page().openSelectedRepositoryCommand()->executeAsync());
    // The opening time may arrive after the open command has finished, so the new order is waited
    // for.
    ASSERT_TRUE(runUntil([&] { return namesIn(list).front() == u"alpha"_s; }));
    EXPECT_GE(seen.moved.count(), 1);
    // Still the two inserts from beta and gamma: alpha was moved, not taken out and put in again.
    EXPECT_EQ(seen.inserted.count(), 2);

    const QStringList before = namesIn(list);
    // Looked up after the move of alpha, since that can shift the rows it passed.
    const int gammaAt = list.indexOf(rowAt(gamma.root()));
    // Opening alpha led to its workspace, so the list is shown again before the removal.
    showList();
    local().requestRemoveRepositoryCommand()->execute(QVariant::fromValue(rowAt(gamma.root())));
    finish(local().removal()->confirmCommand()->executeAsync());
    // Counted since the spies were attached, so this also shows that the earlier move was not
    // announced as a removal.
    ASSERT_EQ(seen.removed.count(), 1);
    EXPECT_EQ(seen.removed.front().at(1).toInt(), gammaAt);
    EXPECT_EQ(seen.removed.front().at(2).toInt(), gammaAt);
    // The expected order is the old one less the row of gamma, which also catches any reordering
    // of the rows that stay.
    QStringList expected = before;
    expected.removeAt(gammaAt);
    EXPECT_EQ(namesIn(list), expected);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(seen.layout.count(), 0);
}

// What a view binds: every property of the page and its parts reads through Qt's meta-object system, and the
// lists hand out the same row objects as the typed lists.
TEST_F(RepositoryCatalogTest, EveryPropertyReadsThroughTheMetaObjectSystem)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    add(repository.root());
    LocalRepositoryRow* row = state().selectedLocal();
    ASSERT_NE(row, nullptr);

    const std::vector<QObject*> objects { &page(), &state(), &local(), local().localRows(), page().filter(), row };
    for (QObject* object : objects) {
        const QMetaObject* meta = object->metaObject();
        // Starts at propertyOffset(), which leaves out inherited properties such as objectName and
        // checks those the class declares itself.
        for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            SCOPED_TRACE(std::string(meta->className()) + "::" + property.name());
            // A binding to a property that neither notifies nor is constant would go on showing
            // its first value.
            EXPECT_TRUE(property.hasNotifySignal() || property.isConstant());
            // read() gives an invalid QVariant when a property cannot be read. SCOPED_TRACE names
            // the class and property in that case.
            EXPECT_TRUE(property.read(object).isValid());
        }
    }
    const auto* rows = qobject_cast<const QAbstractItemModel*>(local().property("localRows").value<QObject*>());
    ASSERT_NE(rows, nullptr);
    // The role number is found by its name, "row", because a QML delegate knows roles by name and
    // not by enum value.
    QList<QObject*> listed;
    for (int position = 0; position < rows->rowCount(); ++position)
        listed.append(rows->index(position, 0).data(rows->roleNames().key("row")).value<QObject*>());
    EXPECT_EQ(listed, QList<QObject*> { row });
    EXPECT_EQ(page().filter()->property("visibleLocalRows").value<QList<QObject*>>(), QList<QObject*> { row });
    EXPECT_EQ(state().property("selectedLocal").value<QObject*>(), row);
    EXPECT_EQ(row->property("name").toString(), u"alpha"_s);
}

// Edited accounts re-read the catalog only while the page is shown.
TEST_F(RepositoryCatalogTest, EditedAccountsReReadTheCatalogOnlyWhileThePageIsShown)
{
    QSignalSpy busy(&model(), &Application::CatalogModel::isBusyChanged);
    page().followAccounts();
    // The page has not been shown yet, so the call must not even start a read.
    EXPECT_EQ(busy.count(), 0);

    showList();
    // Forgets the read that showing the list caused; otherwise those signals would satisfy the
    // count below.
    busy.clear();
    page().followAccounts();
    settle();
    // One read changes the flag twice, to busy and back, so two signals is the least that a full
    // read gives.
    EXPECT_GE(busy.count(), 2);
}

// The list file cannot be written when the entry goes: the entry stays gone for this run and the page says so; the
// folder is untouched.
TEST_F(RepositoryCatalogFaultTest, ARemovalWhoseListCannotBeSavedSaysSoAndLeavesTheFolder)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    add(repository.root());
    const QString listFile = rig.rig.data.path() + u"/Orvo/repositories.json"_s;
    // Makes sure the catalog really writes to this path; blocking some other file would test
    // nothing.
    ASSERT_TRUE(QFileInfo(listFile).isFile());
    ASSERT_TRUE(QFile::remove(listFile));
    // A folder now stands where the file was. The folder inside keeps it from being empty, so it
    // can neither be replaced by a file nor removed as an empty folder.
    ASSERT_TRUE(QDir().mkpath(listFile + u"/blocked"_s));

    local().requestRemoveRepositoryCommand()->execute();
    ViewModels::Confirmation<LocalRepositoryRow*>& removal = *local().removal();
    ASSERT_TRUE(removal.isOpen());
    finish(removal.confirmCommand()->executeAsync());
    // The question closes although saving failed, because the entry did leave the list; a failed
    // initialisation keeps its question open.
    EXPECT_FALSE(removal.isOpen());
    EXPECT_TRUE(local().localRows()->rows().isEmpty());
    EXPECT_EQ(state().selectedLocal(), nullptr);
    EXPECT_EQ(state().message(),
        u"The entry was removed for this session, but the list could not be saved. Check access to the Orvo settings "
        u"folder."_s);
    EXPECT_EQ(repository.read(u"a.txt"_s), "a\n");
    // Porcelain status prints a line for each changed or untracked path, so empty output means the
    // work tree is as committed.
    EXPECT_TRUE(repository.git({ u"status"_s, u"--porcelain"_s }).text().isEmpty());
}

// The window closes while its folder picker is open: the shell ends, the answer that comes later adds nothing that
// fails, and the picker's hold on the list is let go.
TEST_F(RepositoryCatalogFaultTest, ClosingTheShellWhileThePickerIsOpenEndsCleanly)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    showList();
    host.folder = repository.root();
    host.folderGate = Application::AsyncCompletion::create();
    local().addRepositoryCommand()->execute();
    ASSERT_TRUE(state().isChoosingFolder());

    // The order is the point: the shell ends first, and only then does the picker answer. The
    // fixture's destructor checks that this raised no failure.
    rig.dispose();
    host.folderGate->complete();
    ASSERT_TRUE(runUntil([this] { return !state().isChoosingFolder(); }));
    // The waiting run came to its end instead of staying suspended on a picker whose shell is
    // gone.
    EXPECT_FALSE(local().addRepositoryCommand()->isRunning());
    EXPECT_EQ(repository.read(u"a.txt"_s), "a\n");
}

// One scope and search with the names expected to be left. These are written in case-insensitive
// order, because the test sorts what it finds that way before comparing.
struct FilterCase {
    const char* name;
    CatalogScope scope;
    QString search;
    QStringList shown;
};

// Puts a table of scopes and searches to one list of three. The names overlap on purpose: "alpha"
// fits alpha and Alphabet, "bet" fits Alphabet and beta.
TEST_F(RepositoryCatalogTest, TheFilterNarrowsTheLocalRowsByScopeAndSearch)
{
    const TestRepository alpha = committedIn(u"alpha"_s);
    const TestRepository alphabet = committedIn(u"Alphabet"_s);
    const TestRepository beta = committedIn(u"beta"_s);
    showList();
    for (const TestRepository* repository : { &alpha, &alphabet, &beta })
        add(repository->root());
    ViewModels::CatalogFilterViewModel& filter = *page().filter();
    ASSERT_EQ(filter.visibleLocalRows().size(), 3);
    EXPECT_TRUE(filter.hasVisibleLocalRows());
    EXPECT_TRUE(filter.isAllFilter());

    // Blanks around a search do not count, and neither does case: " ALPHA " finds two rows. The
    // path case searches for the name of the folder that holds beta, which is in no other row's
    // path.
    const std::vector<FilterCase> cases {
        { "empty search", CatalogScope::All, QString(), { u"alpha"_s, u"Alphabet"_s, u"beta"_s } },
        { "blanks", CatalogScope::All, u"   "_s, { u"alpha"_s, u"Alphabet"_s, u"beta"_s } },
        { "any case", CatalogScope::All, u" ALPHA "_s, { u"alpha"_s, u"Alphabet"_s } },
        { "name part", CatalogScope::Local, u"bet"_s, { u"Alphabet"_s, u"beta"_s } },
        { "path", CatalogScope::All, QFileInfo(beta.root()).dir().dirName(), { u"beta"_s } },
        { "nothing matches", CatalogScope::Local, u"gamma"_s, {} },
        { "an account", CatalogScope::Account, QString(), {} },
    };
    // A bare QObject is enough as the group: the filter takes the scope from it, and the local
    // rows are hidden whatever it holds.
    QObject group;
    for (const FilterCase& filterCase : cases) {
        SCOPED_TRACE(filterCase.name);
        if (filterCase.scope == CatalogScope::Account)
            filter.showAccountCommand()->execute(QVariant::fromValue(&group));
        else if (filterCase.scope == CatalogScope::Local)
            filter.showLocalRepositoriesCommand()->execute();
        else
            filter.showAllRepositoriesCommand()->execute();
        // Scope and search are both set in each round, so no case depends on what the one before
        // it left behind.
        filter.setCatalogSearch(filterCase.search);
        QStringList shown;
        for (const LocalRepositoryRow* row : filter.visibleLocalRows())
            shown.append(row->name());
        // The order of the rows is not under test here, so it is evened out before comparing.
        shown.sort(Qt::CaseInsensitive);
        EXPECT_EQ(shown, filterCase.shown);
        EXPECT_EQ(filter.hasVisibleLocalRows(), !filterCase.shown.isEmpty());
        // The group depends on the scope alone: when nothing matches in the local scope it is
        // still shown, with no rows in it.
        EXPECT_EQ(filter.showLocalGroup(), filterCase.scope != CatalogScope::Account);
        EXPECT_EQ(filter.isLocalFilter(), filterCase.scope == CatalogScope::Local);
        // The count is of every row, whatever is shown.
        EXPECT_EQ(page().allCountText(), u"3"_s);
    }

    // Without a group the account scope is not taken; a new row joins the filtered list.
    filter.showAllRepositoriesCommand()->execute();
    filter.showAccountCommand()->execute();
    // The scope was set to All just above, so the call without a group left it as it was.
    EXPECT_EQ(filter.scope(), CatalogScope::All);
    filter.setCatalogSearch(u"alpha"_s);
    const TestRepository alpine = committedIn(u"alphaville"_s);
    add(alpine.root());
    // The search showed two of three rows; alphaville matches as well, which makes three of four
    // without the search being set again.
    EXPECT_EQ(filter.visibleLocalRows().size(), 3);
}

} // namespace
} // namespace Orvo::Tests
