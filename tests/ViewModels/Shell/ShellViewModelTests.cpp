// The shell view model over a head-less shell on real repositories: opening, refreshing and closing, the feature set
// rebuilt for every root, following a merge with its section, the commands' rules and the start and end.

#include "ViewModels/Shell/ShellViewModel.h"

#include "Application/Live/RepositoryStates.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace Orvo::Tests {

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints the
// state's name instead of a bare enum value. It stands outside the unnamed namespace because that
// lookup ignores using-directives and would miss it there.
void PrintTo(RepositoryState state, std::ostream* out)
{
    *out << stateName(state);
}

namespace {

using Domain::WorkspaceSection;
using ViewModels::ShellViewModel;
using namespace Qt::StringLiterals;

// Leaves a single commit and a clean working tree, so a change that a test later counts is one the
// test wrote itself.
TestRepository committed()
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    return repository;
}

TEST(ShellViewModelTest, OpensRefreshesAndClosesRebuildingTheFeatureSetForEveryRoot)
{
    // Declared before the rig and therefore destroyed after it: the shell is gone before the
    // repository object it was reading.
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    RecordingHost host;
    shell.setHost(&host);

    // Nothing open.
    EXPECT_FALSE(shell.refreshCommand()->canExecute());
    // With nothing open, closing and preparing a commit are refused by canExecute. The terminal
    // command differs: it stays enabled, and its execution does nothing, which the empty call list
    // below shows.
    EXPECT_FALSE(shell.closeRepositoryCommand()->canExecute());
    EXPECT_FALSE(shell.prepareCommitCommand()->canExecute());
    EXPECT_TRUE(shell.openTerminalCommand()->canExecute());
    shell.openTerminalCommand()->execute();
    EXPECT_TRUE(host.calls.isEmpty());
    // The repository actions need an open repository as well as the workspace. Here the workspace
    // is shown, and the missing repository alone hides them.
    EXPECT_FALSE(shell.showsRepositoryActions());
    EXPECT_TRUE(shell.showsWorkspace());

    // Both spies start after the checks on the empty shell, so their counts belong to the opening.
    // The lower bound of one leaves room for several signals during one open.
    QSignalSpy workspaceChanged(&shell, &ShellViewModel::workspaceChanged);
    QSignalSpy headerChanged(&shell, &ShellViewModel::headerChanged);
    rig.open(repository.root());
    ASSERT_TRUE(rig.repository().hasRepository());
    // Opening builds a new feature set, so the shell has to hand out the new repository and
    // workspace. The pages must point into that same set, or a view would mix old and new objects.
    EXPECT_EQ(shell.repository(), &rig.repository());
    EXPECT_EQ(shell.workspace(), rig.current);
    EXPECT_EQ(shell.fileStatusPage().repository, &rig.repository());
    EXPECT_EQ(shell.mergePage().conflicts.get(), &shell.conflictsPage());
    EXPECT_GE(workspaceChanged.count(), 1);
    EXPECT_GE(headerChanged.count(), 1);
    EXPECT_TRUE(shell.showsRepositoryActions());
    EXPECT_TRUE(shell.refreshCommand()->canExecute());
    EXPECT_TRUE(shell.closeRepositoryCommand()->canExecute());
    EXPECT_TRUE(shell.prepareCommitCommand()->canExecute());

    shell.openTerminalCommand()->execute();
    // Comparing the whole list also proves that the execution before the opening left no entry:
    // the root appears once, with the path the snapshot reports.
    EXPECT_EQ(host.calls, QStringList { u"terminal "_s + rig.repository().snapshot()->root });

    // A refresh keeps the root; a file written meanwhile shows.
    repository.write(u"b.txt"_s, "b\n");
    // The feature set is tied to the root. A refresh reads the same root again, so the count of
    // built sets must stay put while the snapshot's file list grows to one, the untracked b.txt.
    const int builtBefore = rig.built;
    finish(shell.refreshCommand()->executeAsync());
    EXPECT_EQ(rig.built, builtBefore);
    EXPECT_EQ(rig.repository().snapshot()->files.size(), 1);

    // Closing is a change of root too, so it builds one more set, for no repository. The shell
    // still has a repository object afterwards, one that reports hasRepository as false, and the
    // previous set must be gone, which leaves one alive.
    finish(shell.closeRepositoryCommand()->executeAsync());
    EXPECT_FALSE(rig.repository().hasRepository());
    EXPECT_EQ(shell.repository(), &rig.repository());
    EXPECT_FALSE(shell.showsRepositoryActions());
    EXPECT_FALSE(shell.refreshCommand()->canExecute());
    EXPECT_EQ(rig.built, builtBefore + 1);
    EXPECT_EQ(rig.alive, 1);
}

// What the window's frame reads in one step, through the meta-object system as the views read it, follows the
// presented repository; the repository list page's own flag agrees.
TEST(ShellViewModelTest, TheFramesOneStepPropertiesFollowThePresentedRepository)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    // QObject::property returns an invalid QVariant for an unknown name, and that converts to
    // false. The true values expected after the opening are therefore what shows that
    // hasRepository is registered under this name on both objects.
    const auto read = [](const QObject& object, const char* name) { return object.property(name); };

    // The watcher belongs to the session and not to a feature set, so the same address is expected
    // again once a repository is open.
    EXPECT_EQ(read(shell, "watcher").value<QObject*>(), &rig.workbench.session().watcher());
    EXPECT_FALSE(read(shell, "hasRepository").toBool());
    EXPECT_FALSE(read(rig.catalog, "hasRepository").toBool());
    EXPECT_FALSE(read(shell, "isBusy").toBool());

    QSignalSpy shellHas(&shell, &ShellViewModel::hasRepositoryChanged);
    QSignalSpy catalogHas(&rig.catalog, &ViewModels::RepositoryCatalogViewModel::hasRepositoryChanged);
    QSignalSpy busy(&shell, &ShellViewModel::isBusyChanged);
    QSignalSpy header(&shell, &ShellViewModel::headerChanged);
    rig.open(repository.root());
    ASSERT_TRUE(rig.repository().hasRepository());
    EXPECT_TRUE(read(shell, "hasRepository").toBool());
    EXPECT_TRUE(read(rig.catalog, "hasRepository").toBool());
    EXPECT_FALSE(read(shell, "isBusy").toBool());
    EXPECT_GE(shellHas.count(), 1);
    EXPECT_GE(catalogHas.count(), 1);
    // isBusy reads false both before and after the opening. Only the spy shows that it changed in
    // between.
    EXPECT_GE(busy.count(), 1);
    EXPECT_GE(header.count(), 1);
    EXPECT_TRUE(read(shell, "gitVersionText").toString().startsWith(u"Git 2."));
    EXPECT_EQ(read(shell, "gitVersionText").toString(), shell.header().gitVersionText);
    EXPECT_EQ(read(shell, "watcher").value<QObject*>(), &rig.workbench.session().watcher());

    // Cleared so that the counts checked below come from the closing and not from the opening.
    shellHas.clear();
    catalogHas.clear();
    finish(shell.closeRepositoryCommand()->executeAsync());
    EXPECT_FALSE(read(shell, "hasRepository").toBool());
    EXPECT_FALSE(read(rig.catalog, "hasRepository").toBool());
    EXPECT_GE(shellHas.count(), 1);
    EXPECT_GE(catalogHas.count(), 1);
}

// The page shown for the section, or null.
const void* shownPage(const ShellViewModel::Section& section)
{
    // Visiting turns the section's pointer into a plain address, so one comparison serves pages of
    // different types. The lambda takes its argument by value because decltype then yields the
    // bare type; with a const reference the test for std::monostate would not match.
    return std::visit(
        [](auto value) -> const void* {
            // The branch has to be decided at compile time: std::monostate does not convert to a
            // pointer, so an ordinary if would not compile for it.
            if constexpr (std::is_same_v<decltype(value), std::monostate>)
                return nullptr;
            else
                return value;
        },
        section);
}

TEST(ShellViewModelTest, FollowsAMergeInProgressWithItsSection)
{
    // Both branches start at the first commit and rewrite the only line of a.txt, one to "theirs"
    // and one to "ours". Git cannot merge that by itself, so the merge stays in progress.
    TestRepository repository = committed();
    repository.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"other"_s });
    repository.commitFile(u"a.txt"_s, "theirs\n", u"Theirs"_s);
    repository.git({ u"checkout"_s, u"-q"_s, u"main"_s });
    repository.commitFile(u"a.txt"_s, "ours\n", u"Ours"_s);
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(repository.root());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(shell.currentSection()));

    QSignalSpy sectionChanged(&shell, &ShellViewModel::currentSectionChanged);
    // A merge that stops at a conflict exits with a non-zero status, so this step goes through
    // tryGit. The test then only refreshes: moving the navigator to the merge section is the
    // shell's work.
    repository.tryGit({ u"merge"_s, u"other"_s });
    finish(shell.refreshCommand()->executeAsync());
    ASSERT_TRUE(rig.repository().hasMerge());
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::Merge);
    // The assertion comes first because std::get throws when the variant holds another
    // alternative.
    ASSERT_TRUE(std::holds_alternative<const ViewModels::MergePage*>(shell.currentSection()));
    EXPECT_EQ(std::get<const ViewModels::MergePage*>(shell.currentSection()), &shell.mergePage());
    EXPECT_EQ(shell.mergePage().repository, &rig.repository());
    EXPECT_GE(sectionChanged.count(), 1);

    // History and search share the history page; the sections of other operations show nothing during a merge.
    const std::vector<std::pair<WorkspaceSection, const void*>> pages {
        { WorkspaceSection::Conflicts, nullptr },
        { WorkspaceSection::Rebase, nullptr },
        { WorkspaceSection::Pick, nullptr },
        { WorkspaceSection::History, &shell.historyPage() },
        { WorkspaceSection::Search, &shell.historyPage() },
        { WorkspaceSection::FileStatus, nullptr },
    };
    // Each section is entered while the merge is still running, so a null page means that the
    // section has nothing to show in this state. The last pair leaves the navigator at file
    // status.
    for (const auto& [section, page] : pages) {
        rig.navigator.setSection(section);
        // The section's number is added to the message because one assertion serves the whole
        // table and would not otherwise tell which pair failed.
        EXPECT_EQ(shownPage(shell.currentSection()), page) << static_cast<int>(section);
    }

    // The merge ends: its section no longer exists, the navigator falls back and the section is none.
    rig.navigator.setSection(WorkspaceSection::Merge);
    repository.git({ u"merge"_s, u"--abort"_s });
    // Going back to the merge section has signalled as well. Clearing here leaves only what the
    // refresh causes when it finds the merge gone.
    sectionChanged.clear();
    finish(shell.refreshCommand()->executeAsync());
    EXPECT_FALSE(rig.repository().hasMerge());
    EXPECT_GE(sectionChanged.count(), 1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(shell.currentSection()));
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::FileStatus);
}

// The parameter is the state the repository is brought to, and each test of the suite runs once
// for each state listed in the instantiation. The fixture holds nothing: repository and rig are
// made in the test bodies.
class ShellSectionTest : public testing::TestWithParam<RepositoryState> { };

// A repository opened in the middle of an operation shows that operation's page.
TEST_P(ShellSectionTest, ARepositoryOpenedInAnOperationShowsItsPage)
{
    const TestRepository repository = committed();
    // The operation starts before the shell opens the repository, so its page has to come from the
    // opening itself and not from a later refresh.
    bringTo(repository, GetParam());
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(repository.root());
    ASSERT_TRUE(rig.repository().hasRepository());

    // Null stands for the section without an operation page. A clean repository and one with
    // conflicts from a stash both expect it, since both open at file status.
    const void* expected = nullptr;
    switch (GetParam()) {
    case RepositoryState::Clean: break;
    case RepositoryState::Merging: expected = &shell.mergePage(); break;
    case RepositoryState::Rebasing: expected = &shell.rebasePage(); break;
    case RepositoryState::CherryPicking:
    // Cherry-picking and reverting share one page.
    case RepositoryState::Reverting: expected = &shell.pickPage(); break;
    case RepositoryState::StashConflicts: break;
    }
    EXPECT_EQ(shownPage(shell.currentSection()), expected);
    EXPECT_TRUE(shell.showsWorkspace());

    // The conflicts an applied stash left open at file status; their page is one step away.
    if (GetParam() == RepositoryState::StashConflicts) {
        rig.navigator.showConflicts();
        EXPECT_EQ(shownPage(shell.currentSection()), &shell.conflictsPage());
    }
}

// The one operation-page value names the page the section shows and carries that page's record; it is announced when
// it becomes another page, not at every signal of the section, so the window makes a page's view once.
TEST_P(ShellSectionTest, TheOperationPageNamesTheShownPageWithItsRecordAndIsAnnouncedWhenItChanges)
{
    using Kind = ViewModels::OperationPage::Kind;
    const TestRepository repository = committed();
    bringTo(repository, GetParam());
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    // Before anything is open the value equals a default-made one, the same value a clean
    // repository is expected to give below.
    EXPECT_EQ(shell.operationPage(), ViewModels::OperationPage {});
    rig.open(repository.root());
    ASSERT_TRUE(rig.repository().hasRepository());
    // A stash's conflicts do not bring up their page on opening, so the test goes there itself.
    // The other states are left where the opening put them.
    if (GetParam() == RepositoryState::StashConflicts)
        rig.navigator.showConflicts();

    // Filled only after the opening, because opening replaces the feature set and the pages have
    // to be taken from the current one.
    ViewModels::OperationPage expected;
    switch (GetParam()) {
    case RepositoryState::Clean: break;
    case RepositoryState::Merging:
        expected = { .kind = Kind::Merge, .page = QVariant::fromValue(shell.mergePage()) };
        break;
    case RepositoryState::Rebasing:
        expected = { .kind = Kind::Rebase, .page = QVariant::fromValue(shell.rebasePage()) };
        break;
    case RepositoryState::CherryPicking:
    case RepositoryState::Reverting:
        expected = { .kind = Kind::Pick, .page = QVariant::fromValue(shell.pickPage()) };
        break;
    case RepositoryState::StashConflicts:
        expected = { .kind = Kind::Conflicts, .page = QVariant::fromValue(shell.conflictsPage()) };
        break;
    }
    EXPECT_EQ(shell.operationPage(), expected) << shell.operationPage().toString().toStdString();
    // As the views read it.
    EXPECT_EQ(shell.property("operationPage").value<ViewModels::OperationPage>(), expected);

    QSignalSpy changed(&shell, &ShellViewModel::operationPageChanged);
    // Signals are public members in Qt, so the test can send this one by hand with nothing changed
    // behind it. The shell must compare the operation page with the last one and stay silent.
    emit shell.currentSectionChanged();
    EXPECT_EQ(changed.count(), 0);
    // Remembered because the next step leaves the section, and the way back differs from state to
    // state.
    const WorkspaceSection shown = rig.navigator.section();
    rig.navigator.showHistory();
    EXPECT_EQ(shell.operationPage(), ViewModels::OperationPage {});
    // For a merge, leaving for history turns the page from Merge to None, one signal, and
    // returning makes it Merge again, the second. A clean repository goes from None to None both
    // times, so its count stays zero.
    EXPECT_EQ(changed.count(), expected.kind == Kind::None ? 0 : 1);
    // The history section's first page is read before the test goes on, so no read outlives the shell.
    ASSERT_TRUE(runUntil([&] { return !rig.current.history->isHistoryBusy(); }));
    // Returning must give a value equal to the first one, page record included, and not just the
    // same kind.
    rig.navigator.setSection(shown);
    EXPECT_EQ(shell.operationPage(), expected);
    EXPECT_EQ(changed.count(), expected.kind == Kind::None ? 0 : 2);
}

// The state names become part of the test names. GoogleTest demands that these be unique and made
// of letters, digits and underscores only, so a new state needs a name of that form.
INSTANTIATE_TEST_SUITE_P(States, ShellSectionTest,
    testing::Values(RepositoryState::Clean, RepositoryState::Merging, RepositoryState::Rebasing,
        RepositoryState::CherryPicking, RepositoryState::Reverting, RepositoryState::StashConflicts),
    [](const testing::TestParamInfo<RepositoryState>& info) { return stateName(info.param); });

TEST(ShellViewModelTest, OpenShowsTheRepositoryListOrAsksItToRefreshAndWaitsForAWrite)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(repository.root());
    QSignalSpy reselected(&rig.navigator, &ViewModels::Navigator::reselected);
    QSignalSpy pageChanged(&shell, &ShellViewModel::currentPageChanged);

    // The first execution moves the navigator to the repository list. The second finds it already
    // there, so the page does not change and the navigator reports a reselection, which carries
    // the section.
    shell.openCommand()->execute();
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::Repositories);
    EXPECT_EQ(pageChanged.count(), 1);
    EXPECT_EQ(reselected.count(), 0);
    shell.openCommand()->execute();
    // An assertion and not an expectation, because front() on an empty spy has no element to
    // return.
    ASSERT_EQ(reselected.count(), 1);
    EXPECT_EQ(reselected.front().front().value<WorkspaceSection>(), WorkspaceSection::Repositories);

    QSignalSpy openChanged(shell.openCommand(), &ViewModels::Command::canExecuteChanged);
    // The flag is set by hand, so no real write has to be timed. Opening and preparing a commit
    // must both wait for it, and the command announces each of the two turns, hence at least two
    // signals.
    rig.repository().setIsWriting(true);
    EXPECT_FALSE(shell.openCommand()->canExecute());
    EXPECT_FALSE(shell.prepareCommitCommand()->canExecute());
    EXPECT_FALSE(shell.openSuperprojectCommand()->canExecute());
    rig.repository().setIsWriting(false);
    EXPECT_TRUE(shell.openCommand()->canExecute());
    EXPECT_GE(openChanged.count(), 2);

    // Executed from the repository list with the flag cleared again, so the arrival at file status
    // is the command's own doing.
    shell.prepareCommitCommand()->execute();
    EXPECT_EQ(rig.navigator.section(), WorkspaceSection::FileStatus);
}

TEST(ShellViewModelTest, TheCancelButtonCountsOnlyTheApplicationsRegistryWhileTheCommandCountsBoth)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(repository.root());
    ASSERT_FALSE(shell.cancelCommand()->canExecute());
    ASSERT_FALSE(shell.showsCancel());

    int cancelled = 0;
    QSignalSpy showsCancel(&shell, &ShellViewModel::showsCancelChanged);
    QSignalSpy commandChanged(shell.cancelCommand(), &ViewModels::Command::canExecuteChanged);
    // Registered with the repository's own registry: the first callback says that there is
    // something to cancel, the second counts the cancellation.
    auto own = rig.repository().cancelRegistry().registerCancel([] { return true; }, [&cancelled] { ++cancelled; });
    rig.repository().cancelRegistry().notifyChanged();
    EXPECT_TRUE(shell.cancelCommand()->canExecute());
    // Work of the repository enables the command but does not bring up the button. The button's
    // signal still fires once although its value stays false, so a listener has to read the value
    // again and not assume that it flipped.
    EXPECT_FALSE(shell.showsCancel());
    EXPECT_EQ(commandChanged.count(), 1);
    EXPECT_EQ(showsCancel.count(), 1);

    // The same pair of callbacks in the application's registry is what makes the button appear.
    auto application
        = rig.workbench.cancelRegistry().registerCancel([] { return true; }, [&cancelled] { ++cancelled; });
    rig.workbench.cancelRegistry().notifyChanged();
    EXPECT_TRUE(shell.showsCancel());
    shell.cancelCommand()->execute();
    // One execution reaches both registries, so each callback adds one and the sum is two.
    EXPECT_EQ(cancelled, 2);
}

TEST(ShellViewModelTest, OpensTheSuperprojectOfASubmoduleAndNothingWithoutOne)
{
    const TestRepository library = committed();
    TestRepository super = committed();
    // Current Git refuses to clone a submodule over the file transport unless this is allowed. The
    // library is a local folder, so the setting is passed for this one call.
    super.git(
        { u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, library.root(), u"lib"_s });
    super.commitAll(u"Add the library"_s);

    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(super.root());
    // Taken after the opening. Without a superproject the command has to finish without opening
    // anything, so no further set may be built.
    const int built = rig.built;
    finish(shell.openSuperprojectCommand()->executeAsync());
    EXPECT_EQ(rig.built, built);

    // The submodule's folder is opened as a repository in its own right, and its snapshot then
    // knows the superproject that the command needs.
    rig.open(super.path(u"lib"_s));
    ASSERT_TRUE(rig.repository().snapshot()->superproject.has_value());
    finish(shell.openSuperprojectCommand()->executeAsync());
    ASSERT_TRUE(rig.repository().hasRepository());
    // Canonical paths are compared because a temporary folder can be reached through a symbolic
    // link, in which case the two spellings differ although the folder is the same.
    EXPECT_EQ(
        QFileInfo(rig.repository().snapshot()->root).canonicalFilePath(), QFileInfo(super.root()).canonicalFilePath());
    EXPECT_EQ(shell.repository(), &rig.repository());
}

// What the title bar, the tool bars and the sidebar read: the repository's name, the superproject of a submodule,
// the repository actions only while the workspace shows an open repository, and which page the workspace shows.
TEST(ShellViewModelTest, TheFrameReadsTheNameTheSuperprojectAndWhichPageIsShown)
{
    const TestRepository library = committed();
    // The folder's name is fixed here because the shell takes the repository's name from it, both
    // for the title and for the way back from the submodule.
    TestRepository super = TestRepository::inFolderNamed(u"parent"_s);
    super.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    super.git(
        { u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, library.root(), u"lib"_s });
    super.commitAll(u"Add the library"_s);
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    EXPECT_EQ(shell.repositoryName(), u"No repository open"_s);
    EXPECT_EQ(shell.superproject(), QString());
    EXPECT_TRUE(shell.showsFileStatus());
    EXPECT_FALSE(shell.showsHistory());

    rig.open(super.root());
    EXPECT_EQ(shell.repositoryName(), u"parent"_s);
    EXPECT_EQ(shell.superproject(), QString());
    EXPECT_TRUE(shell.showsRepositoryActions());
    QSignalSpy sectionChanged(&shell, &ShellViewModel::currentSectionChanged);
    rig.navigator.showHistory();
    EXPECT_TRUE(shell.showsHistory());
    EXPECT_FALSE(shell.showsFileStatus());
    rig.navigator.showSearch();
    // Search is shown on the history page, so showsHistory covers both sections.
    EXPECT_TRUE(shell.showsHistory());
    rig.navigator.showRepositories();
    // The repository is still open here. The actions disappear because the workspace is not the
    // page shown, and they return with file status.
    EXPECT_FALSE(shell.showsRepositoryActions());
    EXPECT_FALSE(shell.showsWorkspace());
    rig.navigator.showFileStatus();
    EXPECT_TRUE(shell.showsFileStatus());
    EXPECT_TRUE(shell.showsRepositoryActions());
    // The navigator was moved four times since the spy was made, and each move has to be
    // announced, including the one from history to search, which keeps the page.
    EXPECT_GE(sectionChanged.count(), 4);

    rig.open(super.path(u"lib"_s));
    EXPECT_EQ(shell.repositoryName(), u"lib"_s);
    // The value is a finished phrase with the superproject's folder name and not a path.
    EXPECT_EQ(shell.superproject(), u"Back to parent"_s);
}

TEST(ShellViewModelTest, TheDetailsPaneCollapsesWhenBothDetailsAreEmptyAndStaysCollapsed)
{
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    Application::StatusBarState& bar = *shell.statusBar();
    bar.setWriteDetails(u"Pushing main"_s);
    bar.setSyncDetails(u"Fetched origin"_s);
    shell.setIsSyncDetailsExpanded(true);

    // Only one of the two texts is emptied here. The sync details still have something to show, so
    // the pane has to stay open.
    bar.setWriteDetails(QString());
    EXPECT_TRUE(shell.isSyncDetailsExpanded());
    QSignalSpy expanded(&shell, &ShellViewModel::isSyncDetailsExpandedChanged);
    bar.setSyncDetails(QString());
    EXPECT_FALSE(shell.isSyncDetailsExpanded());
    // The text is already empty. Setting it again must neither reopen the pane nor signal a second
    // time, which the count of one confirms.
    bar.setWriteDetails(QString());
    EXPECT_FALSE(shell.isSyncDetailsExpanded());
    EXPECT_EQ(expanded.count(), 1);
}

TEST(ShellViewModelTest, APreviewIsShownInsteadOfTheSection)
{
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    QObject preview;
    std::vector<QString> order;
    // Both handlers append to one list, so it records the order between two different signals,
    // which separate spies would not show.
    QObject::connect(&shell, &ShellViewModel::previewChanged, [&order] { order.push_back(u"preview"_s); });
    QObject::connect(&shell, &ShellViewModel::currentSectionChanged, [&order] { order.push_back(u"section"_s); });
    shell.setPreview(&preview);
    // The preview is announced before the section, and each of them once. A listener to the
    // section signal can therefore rely on the preview having been announced already.
    EXPECT_EQ(order, (std::vector<QString> { u"preview"_s, u"section"_s }));
    ASSERT_TRUE(std::holds_alternative<QObject*>(shell.currentSection()));
    EXPECT_EQ(std::get<QObject*>(shell.currentSection()), &preview);
}

// Initialising: nothing to restore shows the repository list; a restored repository keeps the navigator's section.
TEST(ShellViewModelTest, InitialisingShowsTheListOnlyWhenNothingWasRestored)
{
    const TestRepository repository = committed();
    for (const bool restore : { false, true }) {
        SCOPED_TRACE(restore ? "restored" : "nothing to restore");
        // A new rig for each pass, so the second start inherits no session, navigator or
        // remembered repository from the first.
        HeadlessShell rig;
        if (restore)
            rig.remember(repository.root());
        finish(rig.shell->initializeAsync({}));
        EXPECT_EQ(rig.repository().hasRepository(), restore);
        EXPECT_EQ(rig.navigator.section(), restore ? WorkspaceSection::FileStatus : WorkspaceSection::Repositories);
        EXPECT_EQ(rig.shell->repository(), &rig.repository());
    }
}

TEST(ShellViewModelTest, DetachingASetCancelsItsTasksAndDropsItsSubscriptions)
{
    HeadlessShell rig;
    QObject outside;
    // Made directly by the factory, so this set is separate from the one the shell shows and can
    // be detached on its own.
    const ViewModels::WorkspaceFeatures set = rig.factory.create(rig.repository());
    int heard = 0;
    // The sender lives outside the set, so deleting the set's objects would not by itself end this
    // connection. Tracking hands it to the scope, which has to disconnect it.
    set.detach.scope()->track(QObject::connect(&outside, &QObject::objectNameChanged, [&heard] { ++heard; }));
    const Domain::CancellationToken token = set.detach.scope()->token();
    // A copy equals the original and works on the same scope: calling the copy cancels the token
    // taken from the original's scope.
    const ViewModels::DetachAction copy = set.detach;
    EXPECT_EQ(copy, set.detach);

    copy();
    // The name really changes, so Qt emits the signal. A connection still in place would bring the
    // count to one.
    outside.setObjectName(u"changed"_s);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(token.isCancellationRequested());
}

// A close that cuts a running refresh short: the refresh shows nothing, the shell shows the closed root's set and no
// old set is left.
TEST(ShellViewModelFaultTest, ACloseWhileARefreshRunsLeavesOnlyTheClosedRootsSet)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    rig.open(repository.root());
    repository.write(u"b.txt"_s, "b\n");

    // Started without waiting, so the refresh is still under way when the close begins. Closing
    // has to be possible at that moment.
    shell.refreshCommand()->execute();
    ASSERT_TRUE(shell.closeRepositoryCommand()->canExecute());
    shell.closeRepositoryCommand()->execute();
    // Either command may end first, so the wait covers both before the final state is checked.
    ASSERT_TRUE(runUntil(
        [&shell] { return !shell.refreshCommand()->isRunning() && !shell.closeRepositoryCommand()->isRunning(); }));

    EXPECT_FALSE(rig.repository().hasRepository());
    EXPECT_EQ(shell.repository(), &rig.repository());
    EXPECT_EQ(rig.alive, 1);
    EXPECT_FALSE(shell.showsRepositoryActions());
    EXPECT_EQ(repository.read(u"b.txt"_s), "b\n");

    // The repository opens whole again.
    rig.open(repository.root());
    ASSERT_TRUE(rig.repository().hasRepository());
    EXPECT_EQ(rig.repository().snapshot()->files.size(), 1);
}

// Disposing while an open runs: the open is cancelled, the shell ends and no set outlives the rig's current one.
TEST(ShellViewModelFaultTest, DisposingWhileAnOpenRunsEndsCleanly)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    // The load is started on the session without being awaited, and its task is kept so that the
    // test can wait for the end later.
    QCoro::Task<> opening = rig.workbench.session().loadAsync(repository.root(), false);
    rig.dispose();
    // The task is still finished after the disposal, so the coroutine does not outlive the test.
    // It is moved because a coroutine task has a single owner.
    finish(std::move(opening));
    EXPECT_EQ(rig.alive, 1);
    // The set that remains is the rig's current one, and the disposal must have detached it as
    // well.
    EXPECT_TRUE(rig.current.detach.scope()->isDetached());
}

// Opening and closing over and over leaves only the current set alive.
TEST(ShellViewModelCyclesTest, TwoHundredOpenAndCloseCyclesLeaveNoOldFeatureSetAlive)
{
    const TestRepository repository = committed();
    HeadlessShell rig;
    ShellViewModel& shell = *rig.shell;
    for (int cycle = 0; cycle < 200; ++cycle) {
        rig.open(repository.root());
        ASSERT_TRUE(shell.repository()->hasRepository());
        finish(shell.closeRepositoryCommand()->executeAsync());
        ASSERT_FALSE(shell.repository()->hasRepository());
    }
    // One set exists from the start, and each cycle adds one for opening and one for closing: 1 +
    // 200 + 200 = 401. The single live set shows that the other 400 were released.
    EXPECT_EQ(rig.built, 401);
    EXPECT_EQ(rig.alive, 1);
}

} // namespace
} // namespace Orvo::Tests
