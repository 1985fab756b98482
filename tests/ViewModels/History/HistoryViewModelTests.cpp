// The commit list's view model over real repositories: paging, the section's title and graph, the scope, the
// search box's pause and its limits, file histories, finding and copying a commit, and a history that moved.

#include "ViewModels/History/HistoryPageRig.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusRow.h"

#include <QSignalSpy>

#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;

// Follows a history longer than two pages from the first page to the end. It holds 250 commits, so
// the pages bring 100, 100 and 50 rows, and the short last page lets the test check that paging
// stops.
TEST(HistoryViewModelTest, PagesTwoHundredFiftyCommitsByAHundredKeepingRowsAndSelection)
{
    const TestRepository folder = mainRepository();
    // The repository already holds one commit, "First", so 249 more make 250. The newest, "Commit
    // 249", heads the list, and "First" is reached only with the third page.
    addEmptyCommits(folder, u"main"_s, 249);
    HistoryPageRig rig(folder);
    rig.show(WorkspaceSection::History);
    ViewModels::HistoryViewModel& history = rig.history();
    ViewModels::HistoryList& list = *history.commits();

    EXPECT_EQ(list.count(), 100);
    EXPECT_EQ(history.countText(), u"100 commits"_s);
    EXPECT_EQ(rig.subjects().front(), u"Commit 249"_s);
    history.setSelectedIndex(3);
    // The id is remembered as well as the row, because row 3 could stay selected while showing a
    // different commit.
    const QString chosen = history.selectedCommit()->id;
    // Both spies start after the first page is in, so they see only what loading more does.
    // Started earlier, they could also count the signals of the first read.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);

    ASSERT_TRUE(history.loadMoreHistoryCommand()->canExecute());
    HistoryPageRig::run(history.loadMoreHistoryCommand());
    EXPECT_EQ(list.count(), 200);
    ASSERT_TRUE(history.loadMoreHistoryCommand()->canExecute());
    HistoryPageRig::run(history.loadMoreHistoryCommand());
    EXPECT_EQ(list.count(), 250);
    EXPECT_EQ(history.countText(), u"250 commits"_s);
    EXPECT_EQ(rig.subjects().back(), u"First"_s);
    // No further page: the command cannot run.
    EXPECT_FALSE(history.loadMoreHistoryCommand()->canExecute());

    // The pages arrived as rows appended below the kept ones, and the selection stayed.
    EXPECT_EQ(resets.count(), 0);
    // An assertion, because the two lines below index into the recorded signals and need both
    // entries to exist.
    ASSERT_EQ(inserts.count(), 2);
    // rowsInserted carries the parent, the first row and the last row. Argument 1 of the first
    // insertion is therefore its first row, 100, and argument 2 of the second is its last row,
    // 249, from the block 200 to 249.
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 100);
    EXPECT_EQ(inserts.at(1).at(2).toInt(), 249);
    EXPECT_EQ(history.selectedCommit()->id, chosen);
    EXPECT_EQ(history.selectedIndex(), 3);
}

TEST(HistoryViewModelTest, TheSectionGivesTitleGraphAndSearchBox)
{
    const TestRepository folder = mainRepository();
    HistoryPageRig rig(folder);
    // The same view model serves both sections, so this reference is used before and after the
    // switch to Search.
    ViewModels::HistoryViewModel& history = rig.history();

    rig.show(WorkspaceSection::History);
    EXPECT_EQ(history.title(), u"History"_s);
    EXPECT_FALSE(history.isSearch());
    EXPECT_TRUE(history.showsGraph());
    EXPECT_EQ(history.commits()->graphLanes(), 1);

    // Created once History is showing, so the single count belongs to the switch to Search alone.
    QSignalSpy titles(&history, &ViewModels::HistoryViewModel::titleChanged);
    rig.show(WorkspaceSection::Search);
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(history.title(), u"Search"_s);
    EXPECT_TRUE(history.isSearch());
    EXPECT_FALSE(history.showsGraph());
    // A search lists without a graph.
    EXPECT_EQ(history.commits()->graphLanes(), 0);
    EXPECT_EQ(history.message(), u"Matches SHA, full message or author · all branches"_s);
}

TEST(HistoryViewModelTest, TheScopeToggleListsOnlyTheCurrentBranchQuietly)
{
    const TestRepository folder = mainRepository();
    // The side branch gets a commit of its own and main then gets another, so the two diverge. "On
    // side" cannot be reached from main, which is what makes the two scopes list different
    // commits.
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"side"_s });
    folder.commitFile(u"side.txt"_s, "s\n", u"On side"_s);
    folder.git({ u"checkout"_s, u"-q"_s, u"main"_s });
    folder.commitFile(u"b.txt"_s, "b\n", u"On main"_s);
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::History);

    EXPECT_TRUE(history.historyAllBranches());
    EXPECT_EQ(history.historyScopeTip(), u"Showing all branches · click to show only the current branch"_s);
    EXPECT_TRUE(rig.subjects().contains(u"On side"_s));

    bool offeredCancel = false;
    // The flag latches: once Cancel has been offered during the read it stays true. Looking at
    // showHistoryCancel only after settling would miss an offer that came and went in between.
    QObject::connect(&history, &ViewModels::HistoryViewModel::showHistoryCancelChanged,
        [&] { offeredCancel = offeredCancel || history.showHistoryCancel(); });
    history.toggleHistoryScopeCommand()->execute();
    // Checked before settling, while the read that the toggle started is still under way.
    EXPECT_TRUE(history.isHistoryBusy());
    rig.settle();
    EXPECT_FALSE(history.historyAllBranches());
    EXPECT_EQ(history.historyScopeTip(), u"Showing the current branch and its upstream · click to show all branches"_s);
    EXPECT_EQ(rig.subjects(), (QStringList { u"On main"_s, u"First"_s }));
    EXPECT_EQ(history.message(), u"Current branch · newest commits first"_s);
    EXPECT_FALSE(offeredCancel);
}

TEST(HistoryViewModelTest, TheScopeWithoutARepositoryChangesOnlyTheTip)
{
    const TestRepository folder = mainRepository();
    HistoryPageRig rig(folder);
    finish(rig.shell.workbench.session().closeRepositoryAsync());
    ASSERT_NE(rig.shell.current.history, nullptr);
    // Taken from the shell after the repository is closed, so the test works on the view model
    // that is current in that state.
    ViewModels::HistoryViewModel& closed = *rig.shell.current.history;
    rig.navigator().setSection(WorkspaceSection::History);
    QSignalSpy busy(&closed, &ViewModels::HistoryViewModel::isHistoryBusyChanged);

    closed.toggleHistoryScopeCommand()->execute();
    EXPECT_FALSE(closed.historyAllBranches());
    EXPECT_EQ(closed.historyScopeTip(), u"Showing the current branch and its upstream · click to show all branches"_s);
    // Counting the changes, rather than looking at the flag once, also catches a read that started
    // and ended before this line.
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(closed.commits()->count(), 0);
    EXPECT_FALSE(closed.loadMoreHistoryCommand()->canExecute());
    EXPECT_FALSE(closed.searchHistoryCommand()->canExecute());
}

TEST(HistoryViewModelTest, TypingReadsOnceAfterThePauseAndOnlyInSearch)
{
    const TestRepository folder = mainRepository();
    folder.commitFile(u"b.txt"_s, "b\n", u"Add the parser"_s);
    // Both new subjects start with "Add the" and differ only in the last word, so a query for that
    // word finds one commit while a shorter beginning finds both.
    folder.commitFile(u"c.txt"_s, "c\n", u"Add the printer"_s);
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::History);
    ASSERT_EQ(history.commits()->count(), 3);

    // In History the box's text is kept but reads nothing.
    history.setSearchQuery(u"printer"_s);
    EXPECT_FALSE(history.isHistoryBusy());
    EXPECT_EQ(history.commits()->count(), 3);
    // Switching to Search reads once with it.
    rig.show(WorkspaceSection::Search);
    EXPECT_EQ(rig.subjects(), QStringList { u"Add the printer"_s });

    // Three changes in a row: one page is read, for the last text, offering Cancel meanwhile.
    int pagesWithCommits = 0;
    QObject::connect(&history, &ViewModels::HistoryViewModel::pageChanged, [&] {
        // Pages without commits are left out, so a change that merely empties the list does not
        // disturb the count.
        if (!history.page().commits.isEmpty())
            ++pagesWithCommits;
    });
    // "A" and "Ad" match commits too, so a read made for either of them would bring a page with
    // commits and push the count above one.
    history.setSearchQuery(u"A"_s);
    history.setSearchQuery(u"Ad"_s);
    history.setSearchQuery(u"parser"_s);
    // Cancel is on offer as soon as the text has changed, before the test lets the pause run out.
    EXPECT_TRUE(history.showHistoryCancel());
    rig.settle();
    EXPECT_EQ(pagesWithCommits, 1);
    EXPECT_EQ(rig.subjects(), QStringList { u"Add the parser"_s });
}

struct InvalidQuery {
    const char* name;
    QString text;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter.
// Without it, a failure would show the struct as raw bytes.
void PrintTo(const InvalidQuery& query, std::ostream* out)
{
    *out << query.name;
}

class HistoryViewModelInvalidQuery : public testing::TestWithParam<InvalidQuery> { };

TEST_P(HistoryViewModelInvalidQuery, ShowsTheLimitAndReadsNothing)
{
    const TestRepository folder = mainRepository();
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::Search);
    // Starts after the Search section is open, so a count of zero means that neither the typed
    // query nor the explicit command below began a read.
    QSignalSpy busy(&history, &ViewModels::HistoryViewModel::isHistoryBusyChanged);

    history.setSearchQuery(GetParam().text);
    EXPECT_EQ(history.message(), u"Use a query of at most 1,024 characters without NUL."_s);
    // The explicit command is tried as well as typing, since the limit has to hold on both routes
    // and the message has to stay.
    history.searchHistoryCommand()->execute();
    EXPECT_EQ(history.message(), u"Use a query of at most 1,024 characters without NUL."_s);
    EXPECT_EQ(busy.count(), 0);
    EXPECT_FALSE(history.isHistoryBusy());
    EXPECT_EQ(history.commits()->count(), 0);
}

// The first query is one character over the limit of 1,024. The second has only six characters, so
// its NUL alone is the reason for refusing it. The names use underscores because GoogleTest
// accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Queries, HistoryViewModelInvalidQuery,
    testing::Values(InvalidQuery { "longer_than_1024", QString(1025, u'a') },
        InvalidQuery { "holding_nul", u"fix"_s + QChar(u'\0') + u"me"_s }),
    [](const testing::TestParamInfo<InvalidQuery>& info) { return std::string(info.param.name); });

TEST(HistoryViewModelTest, FindingACommitSelectsOnlyItsFullId)
{
    const TestRepository folder = mainRepository();
    const QString second = folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    folder.commitFile(u"c.txt"_s, "c\n", u"Third"_s);
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::History);

    // The first ten characters of an id are searched for like any other text, but they select
    // nothing, and the selected index stays at -1.
    finish(history.findCommitAsync(second.left(10)));
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::Search);
    EXPECT_EQ(history.searchQuery(), second.left(10));
    EXPECT_FALSE(history.selectedCommit().has_value());
    EXPECT_EQ(history.selectedIndex(), -1);

    finish(history.findCommitAsync(second));
    // An assertion, because the next line dereferences the optional, which must not be empty.
    ASSERT_TRUE(history.selectedCommit().has_value());
    EXPECT_EQ(history.selectedCommit()->id, second);
    EXPECT_EQ(history.selectedIndex(), history.commits()->indexOf(second));
}

TEST(HistoryViewModelTest, CopyingTheIdNeedsASelectionAndTheWindow)
{
    const TestRepository folder = mainRepository();
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::History);

    history.copyCommitIdCommand()->execute();
    EXPECT_TRUE(rig.host.calls.isEmpty());
    history.setSelectedIndex(0);
    // Now there is a commit to copy but no host to copy it through, so the command must leave the
    // call list empty.
    rig.shell.shell->setHost(nullptr);
    history.copyCommitIdCommand()->execute();
    EXPECT_TRUE(rig.host.calls.isEmpty());
    rig.shell.shell->setHost(&rig.host);
    history.copyCommitIdCommand()->execute();
    // Compares the whole list of calls, so it holds just one copy, made after the host was put
    // back. The repository has a single commit, so row 0 is its head.
    EXPECT_EQ(rig.host.calls, QStringList { u"copy "_s + folder.head() });
}

TEST(HistoryViewModelTest, AFileHistoryFromAStatusRowFollowsTheRenameAndEndsWithTheSection)
{
    const TestRepository folder = mainRepository();
    folder.commitFile(u"old.txt"_s, "one\ntwo\nthree\nfour\n", u"Add old"_s);
    // The file is renamed with its content unchanged, so git can pair the old and new paths as an
    // exact rename.
    folder.git({ u"mv"_s, u"old.txt"_s, u"new.txt"_s });
    folder.commitAll(u"Rename"_s);
    // This edit stays uncommitted. It puts new.txt among the unstaged files, where the test picks
    // up its row, and adds no commit to the histories counted below.
    folder.write(u"new.txt"_s, "one\ntwo\nthree\nfour\nfive\n");
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    const ViewModels::StatusRow row = rig.shell.current.fileStatus->unstagedFiles()->at(0);
    ASSERT_EQ(row.pathText(), u"new.txt"_s);

    ViewModels::Command* show = history.showStatusHistoryCommand();
    ASSERT_TRUE(show->canExecute(QVariant::fromValue(row)));
    // The command takes the file from its parameter, so without a row it cannot run.
    EXPECT_FALSE(show->canExecute(QVariant()));
    show->execute(QVariant::fromValue(row));
    rig.settle();
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::History);
    EXPECT_EQ(history.filePathText(), u"new.txt"_s);
    EXPECT_FALSE(history.showsGraph());
    // "Add old" touched only old.txt, so it is listed only because the history follows the rename.
    // "First" touched neither path and is missing.
    EXPECT_EQ(rig.subjects(), (QStringList { u"Rename"_s, u"Add old"_s }));
    const ViewModels::HistoryList& list = *history.commits();
    EXPECT_EQ(list.data(list.index(0), ViewModels::HistoryList::OriginalPathTextRole).toString(), u"from old.txt"_s);
    EXPECT_TRUE(list.data(list.index(0), ViewModels::HistoryList::HasOriginalPathRole).toBool());
    EXPECT_FALSE(list.data(list.index(1), ViewModels::HistoryList::HasOriginalPathRole).toBool());

    // History chosen again lists the whole history.
    rig.navigator().showHistory();
    rig.settle();
    EXPECT_TRUE(history.filePathText().isEmpty());
    EXPECT_TRUE(history.showsGraph());
    // The whole history is "First", "Add old" and "Rename", against two commits for the file.
    EXPECT_EQ(history.commits()->count(), 3);

    // Search ends a file history too.
    history.showFileHistory(u"new.txt"_s);
    rig.settle();
    EXPECT_EQ(history.commits()->count(), 2);
    rig.show(WorkspaceSection::Search);
    EXPECT_FALSE(history.filePath().has_value());

    // The chip's close button ends it as well.
    history.showFileHistory(u"new.txt"_s);
    rig.settle();
    // The file history was asked for while Search was open, so showing it also has to bring the
    // section back to History.
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::History);
    history.clearFileHistoryCommand()->execute();
    rig.settle();
    EXPECT_FALSE(history.filePath().has_value());
    EXPECT_EQ(history.commits()->count(), 3);
}

TEST(HistoryViewModelTest, AHistoryThatMovedUnderTheReadSaysSo)
{
    const TestRepository folder = mainRepository();
    HistoryPageRig rig(folder);
    ViewModels::HistoryViewModel& history = rig.history();
    rig.show(WorkspaceSection::History);

    // Another commit, read by the workspace but not yet shown: the list's snapshot is no longer current.
    folder.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    (void)awaitOnThisThread(rig.shell.rig.workspace->refreshAsync(Domain::CancellationToken()));
    // Nothing settles between the refresh and this command. Settling first could let the list
    // catch up with the new commit, leaving no outdated snapshot to report.
    history.searchHistoryCommand()->execute();
    rig.settle();
    EXPECT_EQ(history.message(), u"Repository changed. Refresh to load current history."_s);
}

TEST(HistoryViewModelTest, SubjectsWithMarkupAreKeptAsTheyAre)
{
    const TestRepository folder = mainRepository();
    folder.commitFile(u"b.txt"_s, "b\n", u"<img src=\"http://127.0.0.1:9/x.png\"> <b>bold</b>"_s);
    HistoryPageRig rig(folder);
    rig.show(WorkspaceSection::History);
    const ViewModels::HistoryList& list = *rig.history().commits();
    // The subject comes back character for character, with its tags neither removed nor escaped.
    EXPECT_EQ(list.data(list.index(0), ViewModels::HistoryList::SubjectRole).toString(),
        u"<img src=\"http://127.0.0.1:9/x.png\"> <b>bold</b>"_s);
}

} // namespace
} // namespace Orvo::Tests
