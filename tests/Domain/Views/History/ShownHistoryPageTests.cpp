/*
 * Checks the state that the history list and the commit details pane show, from before a
 * repository is open, through loading, to loaded pages. A ShownHistoryPage is built from a page of
 * commits, a filter and a CommitGraphLayout that the caller owns and that is changed as commits
 * are added. Later pages must go through the same layout in order, because its open lanes carry
 * over from one page to the next.
 */
#include "Domain/Views/History/ShownCommit.h"
#include "Domain/Views/History/ShownHistoryPage.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Fills in just the id and parents, the fields from which the graph's lanes are worked out.
HistoryCommit listedCommit(const QString& id, QStringList parents = {})
{
    return HistoryCommit { .id = id, .parents = std::move(parents) };
}

HistoryPage page(QList<HistoryCommit> commits, int number, bool more)
{
    return HistoryPage { .commits = std::move(commits), .hasMore = more, .number = number };
}

const HistoryFilter currentBranch { .text = {}, .allBranches = false, .isSearch = false, .path = std::nullopt };

} // namespace

TEST(ShownHistoryPageTest, EmptyBeforeARepositoryIsOpen)
{
    const ShownHistoryPage& empty = ShownHistoryPage::empty();
    EXPECT_TRUE(empty.commits.isEmpty());
    EXPECT_TRUE(empty.graph.isSame(CommitGraph::empty()));
    EXPECT_EQ(empty.number, 0);
    EXPECT_FALSE(empty.hasMore);
    EXPECT_EQ(empty.countText, "");
    EXPECT_EQ(empty.message, "Open a repository to browse history.");
}

// Starts from a page that has commits, a graph and more to load, so that the reset of those fields
// is visible. The number 3 is kept, while the message is replaced by the given one.
TEST(ShownHistoryPageTest, ReadingKeepsTheNumberOnly)
{
    CommitGraphLayout layout;
    const ShownHistoryPage shown
        = ShownHistoryPage::shown(page({ listedCommit("b", { "a" }), listedCommit("a") }, 3, true),
            { listedCommit("b", { "a" }), listedCommit("a") }, layout, currentBranch, false);

    const ShownHistoryPage reading = ShownHistoryPage::reading(shown, QStringLiteral("Loading history\u2026"));

    EXPECT_EQ(reading,
        (ShownHistoryPage { .commits = {},
            .graph = CommitGraph::empty(),
            .number = 3,
            .hasMore = false,
            .countText = QString(),
            .message = QStringLiteral("Loading history\u2026") }));
}

// M opens lane 0 for its first parent A and lane 1 for B. The second page brings B, which is drawn
// on lane 1, and its parent A is already awaited on lane 0, so the last edge runs from 1 to 0.
// With a fresh layout for the second page, B would have no waiting lane and would start on lane 0.
TEST(ShownHistoryPageTest, FurtherPagesContinueTheLanesOfEarlierOnes)
{
    CommitGraphLayout layout;
    const ShownHistoryPage first = ShownHistoryPage::shown(page({ listedCommit("M", { "A", "B" }) }, 0, true),
        { listedCommit("M", { "A", "B" }) }, layout, currentBranch, false);
    // then() gets just the new page and appends it to the earlier one: 1 + 2 gives the 3 commits,
    // while number and hasMore come from the new page.
    const ShownHistoryPage second = ShownHistoryPage::then(
        first, page({ listedCommit("B", { "A" }), listedCommit("A") }, 1, false), layout, currentBranch, false);

    EXPECT_EQ(second.commits.size(), 3);
    EXPECT_EQ(second.number, 1);
    EXPECT_FALSE(second.hasMore);
    EXPECT_EQ(second.countText, "3 commits");
    EXPECT_EQ(second.message, "Current branch \u00B7 newest commits first");
    // B arrives on the lane M opened for it and joins A's lane on the left.
    EXPECT_EQ(second.graph.row("B")->lane, 1);
    EXPECT_EQ(second.graph.row("B")->outgoing.last(), (GraphEdge { .fromLane = 1, .toLane = 0, .color = 0 }));
}

// Matches of a search or a file history are not a connected run of commits, so lanes drawn between
// them would be wrong. The layout is filled beforehand so that an unwanted change to it can be
// seen.
TEST(ShownHistoryPageTest, SearchAndFileHistoryShowNoGraphAndLeaveTheLayoutAlone)
{
    const HistoryFilter search { .text = QStringLiteral("fix"), .allBranches = true, .isSearch = true, .path = {} };
    const HistoryFilter file { .text = {}, .allBranches = false, .isSearch = false, .path = QStringLiteral("a.txt") };
    for (const HistoryFilter& filter : { search, file }) {
        CommitGraphLayout layout;
        layout.add({ listedCommit("M", { "A", "B" }) });
        const int lanes = layout.lanes();

        const ShownHistoryPage shown = ShownHistoryPage::shown(
            page({ listedCommit("B", { "A" }) }, 0, false), { listedCommit("B", { "A" }) }, layout, filter, false);

        EXPECT_TRUE(shown.graph.isSame(CommitGraph::empty())) << filter.toString().toStdString();
        EXPECT_EQ(layout.lanes(), lanes);
        // Adding nothing returns the graph as the layout knows it; a null row for B proves that
        // the filtered page was not added.
        EXPECT_EQ(layout.add({}).row("B"), nullptr);
    }
}

// The two calls differ in the last argument alone, which separates a branch without commits from a
// page past the end.
TEST(ShownHistoryPageTest, EmptyBranchSaysItHasNoCommitsYet)
{
    CommitGraphLayout layout;
    EXPECT_EQ(ShownHistoryPage::shown(page({}, 0, false), {}, layout, currentBranch, true).message,
        "This branch has no commits yet.");
    EXPECT_EQ(ShownHistoryPage::shown(page({}, 0, false), {}, layout, currentBranch, false).message,
        "No more commits on the current branch.");
}

// Both pages hold the same commits but come from separate layouts, so their graphs are different
// objects and the pages compare unequal. Code that relies on equality to detect a change must
// therefore keep the graph object instead of rebuilding it.
TEST(ShownHistoryPageTest, EqualityComparesTheGraphByIdentity)
{
    CommitGraphLayout one;
    CommitGraphLayout two;
    const QList<HistoryCommit> commits { listedCommit("a") };
    const ShownHistoryPage left = ShownHistoryPage::shown(page(commits, 0, false), commits, one, currentBranch, false);
    const ShownHistoryPage right = ShownHistoryPage::shown(page(commits, 0, false), commits, two, currentBranch, false);

    EXPECT_EQ(left, left);
    EXPECT_NE(left, right);
}

// The details are absent for both none and loading, so the heading is what tells these states
// apart.
TEST(ShownCommitTest, HeadingsOfTheDetailsPane)
{
    EXPECT_EQ(ShownCommit::none().heading, "Select a commit to see its details.");
    EXPECT_FALSE(ShownCommit::none().details.has_value());
    EXPECT_EQ(ShownCommit::loading().heading, "Loading commit\u2026");
    EXPECT_FALSE(ShownCommit::loading().details.has_value());

    CommitDetails details;
    details.commit.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const ShownCommit shown = ShownCommit::of(details);
    EXPECT_EQ(shown.heading, details.commit.id);
    EXPECT_EQ(shown.details, details);
}
