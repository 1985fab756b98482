/*
 * Feeds small hand-made histories to CommitGraphLayout and checks the lane, the edges and the
 * total width of the rows. Commits come children first, and a lane stays taken while it waits for
 * a parent. The layout carries its open lanes from one add() to the next, so several tests use a
 * first page to set up lanes and a second to observe them. Edge order matters in the comparisons:
 * passing lines come first, then the lines to the parents.
 */
#include "Domain/History/CommitGraphLayout.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

using namespace Orvo::Domain;

namespace {

HistoryCommit graphCommit(const char* id, QStringList parents = {})
{
    return HistoryCommit { .id = QString::fromLatin1(id), .parents = std::move(parents) };
}

GraphEdge edge(int from, int to, int color)
{
    return GraphEdge { .fromLane = from, .toLane = to, .color = color };
}

GraphRow row(int lane, QList<GraphEdge> incoming, QList<GraphEdge> outgoing)
{
    // The colour equals the lane, so an expected row needs only one number for both.
    return GraphRow { .lane = lane, .color = lane, .incoming = std::move(incoming), .outgoing = std::move(outgoing) };
}

} // namespace

TEST(CommitGraphLayoutTest, TwoLinesWaitingForOneCommitMeetAtIt)
{
    // Y0 sits on lane 0 and its parent P is already awaited on lane 1. That lane is to the right,
    // so Y0 keeps its own, and both lanes wait for P. P then takes the leftmost, and lane 1 bends
    // into it as edge(1, 0, 1).
    CommitGraphLayout layout;
    const CommitGraph graph = layout.add(
        { graphCommit("Y1", { "Y0" }), graphCommit("X1", { "P" }), graphCommit("Y0", { "P" }), graphCommit("P") });

    EXPECT_EQ(*graph.row("Y1"), row(0, {}, { edge(0, 0, 0) }));
    EXPECT_EQ(*graph.row("X1"), row(1, { edge(0, 0, 0) }, { edge(0, 0, 0), edge(1, 1, 1) }));
    EXPECT_EQ(*graph.row("Y0"), row(0, { edge(0, 0, 0), edge(1, 1, 1) }, { edge(1, 1, 1), edge(0, 0, 0) }));
    EXPECT_EQ(*graph.row("P"), row(0, { edge(0, 0, 0), edge(1, 0, 1) }, {}));
    EXPECT_EQ(graph.width(), 2);
    // P has no parents, so no lane is left open.
    EXPECT_EQ(layout.lanes(), 0);
}

TEST(CommitGraphLayoutTest, MergedBranchJoinsTheLaneWaitingOnItsLeft)
{
    CommitGraphLayout layout;
    const CommitGraph graph
        = layout.add({ graphCommit("M", { "A", "B" }), graphCommit("B", { "A" }), graphCommit("A") });

    EXPECT_EQ(*graph.row("M"), row(0, {}, { edge(0, 0, 0), edge(0, 1, 1) }));
    // A is awaited on lane 0, left of B, so B's line goes there and takes that lane's colour. Lane
    // 1 ends here, which is why A has a single incoming edge.
    EXPECT_EQ(*graph.row("B"), row(1, { edge(0, 0, 0), edge(1, 1, 1) }, { edge(0, 0, 0), edge(1, 0, 0) }));
    EXPECT_EQ(*graph.row("A"), row(0, { edge(0, 0, 0) }, {}));
    EXPECT_EQ(graph.width(), 2);
}

TEST(CommitGraphLayoutTest, EmptyPageKeepsMapAndWidth)
{
    CommitGraphLayout layout;
    const CommitGraph first = layout.add({ graphCommit("M", { "A", "B" }) });
    const CommitGraph second = layout.add({});

    // Adding nothing must not produce a graph that counts as different.
    EXPECT_TRUE(second.isSame(first));
    EXPECT_EQ(second.width(), 2);
    EXPECT_EQ(CommitGraph::empty().width(), 0);
    EXPECT_TRUE(CommitGraph::empty().rows().isEmpty());
}

TEST(CommitGraphLayoutTest, RootCommitOnTheRightmostLaneShrinksTheLanes)
{
    CommitGraphLayout layout;
    layout.add({ graphCommit("M", { "A", "B" }) });
    ASSERT_EQ(layout.lanes(), 2);

    const CommitGraph graph = layout.add({ graphCommit("B") });

    EXPECT_EQ(*graph.row("B"), row(1, { edge(0, 0, 0), edge(1, 1, 1) }, { edge(0, 0, 0) }));
    // B was the last user of lane 1, and free lanes at the right end are dropped.
    EXPECT_EQ(layout.lanes(), 1);
}

TEST(CommitGraphLayoutTest, TipNobodyWaitsForTakesTheLowestFreeLaneWithoutALineFromAbove)
{
    CommitGraphLayout layout;
    // After M and B, lane 0 is free and lane 1 waits for A.
    layout.add({ graphCommit("M", { "X", "A" }), graphCommit("X") });
    const CommitGraph graph = layout.add({ graphCommit("T", { "A" }) });

    // Lane 0 has no incoming edge because nothing waited for T. A is awaited on lane 1, to the
    // right, so T continues on its own lane instead of joining.
    EXPECT_EQ(*graph.row("T"), row(0, { edge(1, 1, 1) }, { edge(1, 1, 1), edge(0, 0, 0) }));
}

TEST(CommitGraphLayoutTest, SecondParentAlreadyAwaitedReusesItsLane)
{
    CommitGraphLayout layout;
    const CommitGraph graph = layout.add({ graphCommit("T", { "B" }), graphCommit("M", { "A", "B" }) });

    // The first parent A stays on M's lane. B is already awaited on lane 0, so the merge line runs
    // there and no third lane opens.
    EXPECT_EQ(*graph.row("M"), row(1, { edge(0, 0, 0) }, { edge(0, 0, 0), edge(1, 1, 1), edge(1, 0, 0) }));
    EXPECT_EQ(layout.lanes(), 2);
}

TEST(CommitGraphLayoutTest, CommitSeenAgainChangesNothing)
{
    CommitGraphLayout layout;
    const CommitGraph first = layout.add({ graphCommit("M", { "A", "B" }), graphCommit("B", { "A" }) });
    const GraphRow before = *first.row("B");
    const int lanes = layout.lanes();

    // The repeat names another parent, Z. If it were laid out, Z would take a lane and the counts
    // below would change.
    const CommitGraph again = layout.add({ graphCommit("B", { "Z" }) });

    EXPECT_EQ(*again.row("B"), before);
    EXPECT_EQ(layout.lanes(), lanes);
    EXPECT_EQ(again.width(), first.width());
}

TEST(CommitGraphLayoutTest, WidthCountsLanesReachedByPassingLines)
{
    CommitGraphLayout layout;
    // Five branch tips on lanes 0 to 4; then lanes 0 to 3 reach their roots, leaving lane 4.
    layout.add({ graphCommit("a", { "ra" }), graphCommit("b", { "rb" }), graphCommit("c", { "rc" }),
        graphCommit("d", { "rd" }), graphCommit("e", { "re" }), graphCommit("ra"), graphCommit("rb"), graphCommit("rc"),
        graphCommit("rd") });
    // Lanes 0 to 3 are free but still counted, since lane 4 to their right is in use.
    ASSERT_EQ(layout.lanes(), 5);

    const CommitGraph graph = layout.add({ graphCommit("n") });

    EXPECT_EQ(graph.row("n")->lane, 0);
    EXPECT_EQ(graph.row("n")->outgoing, QList<GraphEdge>({ edge(4, 4, 4) }));
    // The commit itself is on lane 0; the line passing on lane 4 is what needs a width of 5.
    EXPECT_EQ(graph.width(), 5);
}

TEST(CommitGraphLayoutTest, EarlierGraphsSeeLaterRows)
{
    CommitGraphLayout layout;
    const CommitGraph first = layout.add({ graphCommit("Y1", { "Y0" }) });
    layout.add({ graphCommit("Y0") });

    // Graphs of one layout share their rows, so an earlier graph is not a frozen snapshot.
    EXPECT_NE(first.row("Y0"), nullptr);
}
