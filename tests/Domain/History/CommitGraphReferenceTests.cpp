/*
 * Lays out large random histories twice, with CommitGraphLayout and with a simple reference that
 * stores every edge, and requires identical results. Both receive the same commits in pages of
 * random size and keep their lanes between pages. Width and open lanes are compared after each
 * page, and the rows once everything has been added. A change to the lane rules has to be made in
 * both places or the test fails.
 */
#include "Domain/History/CommitGraphLayout.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

using namespace Orvo::Domain;

namespace {

// The lane graph laid out the plain way, every row keeping its lines: the layout's rows must answer
// exactly as these do.
class ReferenceLayout {
public:
    void add(const QList<HistoryCommit>& commits)
    {
        for (const HistoryCommit& commit : commits)
            place(commit.id, commit.parents);
    }

    QHash<QString, GraphRow> rows;
    int width = 0;
    // Each entry holds the id that lane waits for, or nothing when the lane is free. Two lanes may
    // wait for the same id. Between commits the last entry is always taken.
    std::vector<std::optional<QString>> lanes;

private:
    int allocate(const QString& id)
    {
        // The lowest free lane wins; a new one is added on the right only when there is no gap.
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            if (!lanes[i]) {
                lanes[i] = id;
                return static_cast<int>(i);
            }
        }
        lanes.push_back(id);
        return static_cast<int>(lanes.size() - 1);
    }

    int laneOf(const QString& id, int skipped = -1) const
    {
        // Searches from the left, so the leftmost lane waiting for the id is returned. A free lane
        // never equals an id.
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            if (static_cast<int>(i) != skipped && lanes[i] == id)
                return static_cast<int>(i);
        }
        return -1;
    }

    void place(const QString& id, const QStringList& parents)
    {
        // The first listing of a commit wins, even if a later one names other parents.
        if (rows.contains(id))
            return;
        QList<int> waiting;
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            if (lanes[i] == id)
                waiting.append(static_cast<int>(i));
        }
        const bool awaited = !waiting.isEmpty();
        // Several lanes may wait for this commit; it sits on the leftmost. A tip nobody waits for
        // gets a lane through allocate(), which writes the tip's own id there.
        const int node = awaited ? waiting.front() : allocate(id);
        GraphRow row { .lane = node, .color = node, .incoming = {}, .outgoing = {} };
        for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) {
            // A tip's own lane holds its id by now but has no line from above, so it is left out.
            // Lanes waiting for this commit bend to its node, and the others pass straight
            // through.
            if (lanes[lane] && (awaited || lane != node))
                row.incoming.append(
                    GraphEdge { .fromLane = lane, .toLane = waiting.contains(lane) ? node : lane, .color = lane });
        }
        // Must come after the incoming edges, which read these lanes, and before the outgoing
        // ones, or finished lines would seem to continue.
        for (const int lane : waiting)
            lanes[lane].reset();
        for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) {
            if (lane != node && lanes[lane])
                row.outgoing.append(GraphEdge { .fromLane = lane, .toLane = lane, .color = lane });
        }
        // For a tip this removes the id that allocate() stored, as the waiting list was empty.
        lanes[node].reset();
        if (!parents.isEmpty()) {
            const int joined = laneOf(parents.first(), node);
            // Joining works only towards the left. A node on lane 1 whose first parent is awaited
            // on lane 0 ends its lane there; a node on lane 0 with the parent awaited on lane 1
            // keeps its lane, and both wait.
            if (joined >= 0 && joined < node) {
                row.outgoing.append(GraphEdge { .fromLane = node, .toLane = joined, .color = joined });
            } else {
                lanes[node] = parents.first();
                row.outgoing.append(GraphEdge { .fromLane = node, .toLane = node, .color = node });
            }
            for (qsizetype p = 1; p < parents.size(); ++p) {
                // A parent named twice finds the lane taken a moment ago and gets a second edge to
                // it, not a second lane. If the first parent joined another lane, the node's own
                // lane is free again and allocate() may hand it out here.
                int lane = laneOf(parents[p]);
                if (lane < 0)
                    lane = allocate(parents[p]);
                row.outgoing.append(GraphEdge { .fromLane = node, .toLane = lane, .color = lane });
            }
        }
        for (const QList<GraphEdge>* edges : { &row.incoming, &row.outgoing }) {
            // Passing lines count too, so a row may be wider than its node's lane suggests. The
            // width only ever grows.
            for (const GraphEdge& edge : *edges)
                width = std::max(width, std::max(edge.fromLane, edge.toLane) + 1);
        }
        width = std::max(width, node + 1);
        rows.insert(id, row);
        // Frees at the right end are dropped, while gaps further left stay for allocate(): free,
        // "A", free becomes two lanes.
        while (!lanes.empty() && !lanes.back())
            lanes.pop_back();
    }
};

// A history of long-lived branches: most commits continue a line a few commits further down, many
// merge one from far below (keeping up to a few hundred lines open at once), some are octopus merges,
// roots, tips nobody waits for, commits listed twice, parents named twice or never listed.
QList<HistoryCommit> wideHistory(unsigned seed, int count)
{
    // The seed fixes the engine's sequence, so a failing history can be generated again.
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto id = [&](int n) {
        // Mixes two shapes of id: short ones such as "c7" for multiples of 7, and 40 hex digits
        // padded with zeros for the rest.
        return n % 7 == 0 ? QStringLiteral("c%1").arg(n)
                          : QStringLiteral("%1").arg(n * 2654435761u % 4294967291u, 40, 16, QLatin1Char('0'));
    };
    QList<HistoryCommit> commits;
    for (int n = 0; n < count; ++n) {
        HistoryCommit commit { .id = id(n), .parents = {} };
        if (!chance(2)) {
            // The first parent lies one to three commits further down. Near the end of the history
            // it can point past the last commit, and such a lane never closes.
            commit.parents.append(id(n + 1 + static_cast<int>(random() % 3)));
            if (chance(30))
                commit.parents.append(id(n + 1 + static_cast<int>(random() % (chance(50) ? 40 : 3000))));
            if (chance(2)) {
                for (int extra = 0; extra < 3; ++extra)
                    commit.parents.append(id(n + 1 + static_cast<int>(random() % 500)));
            }
            if (chance(1))
                commit.parents.append(commit.parents.first());
        }
        commits.append(commit);
        // Lists one of up to 50 earlier commits again with a different parent, which both layouts
        // must ignore. The test for n > 0 comes before the modulo by min(n, 50), which would
        // otherwise divide by zero.
        if (chance(1) && n > 0)
            commits.append(
                HistoryCommit { .id = id(n - 1 - static_cast<int>(random() % std::min(n, 50))), .parents = { id(n) } });
    }
    return commits;
}

} // namespace

TEST(CommitGraphReferenceTest, RowsOfWideRandomHistoriesAnswerAsTheReferenceLayout)
{
    for (const unsigned seed : { 1u, 2u, 3u, 4u }) {
        SCOPED_TRACE(seed);
        const QList<HistoryCommit> commits = wideHistory(seed, 6000);
        std::mt19937 random(seed);
        CommitGraphLayout layout;
        ReferenceLayout reference;
        CommitGraph graph = CommitGraph::empty();
        for (qsizetype start = 0; start < commits.size();) {
            // Pages hold 1 to 300 commits, cut to what is left, so the loop always advances and
            // ends exactly at the last commit.
            const qsizetype size = std::min<qsizetype>(1 + random() % 300, commits.size() - start);
            const QList<HistoryCommit> page = commits.mid(start, size);
            start += size;
            graph = layout.add(page);
            reference.add(page);
            ASSERT_EQ(graph.width(), reference.width);
            ASSERT_EQ(layout.lanes(), static_cast<int>(reference.lanes.size()));
        }
        // Guards the test itself: a history that stayed narrow would prove little about wide
        // graphs.
        EXPECT_GT(graph.width(), 100);
        // With equal counts, finding every reference id below also shows that the graph has no
        // extra rows.
        ASSERT_EQ(graph.rows().size(), reference.rows.size());
        for (auto it = reference.rows.cbegin(); it != reference.rows.cend(); ++it) {
            const std::optional<GraphRow> built = graph.rowOf(it.key());
            ASSERT_TRUE(built.has_value()) << it.key().toStdString();
            ASSERT_EQ(*built, it.value()) << it.key().toStdString() << "\n"
                                          << built->toString().toStdString() << "\n"
                                          << it.value().toString().toStdString();
        }
        // Rows asked for by pointer are kept: asking again gives the same row.
        for (const HistoryCommit& commit : commits.mid(0, 500)) {
            const GraphRow* row = graph.row(commit.id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(*row, reference.rows.value(commit.id));
            // Compares addresses, not contents.
            EXPECT_EQ(graph.row(commit.id), row);
        }
        EXPECT_EQ(graph.row(QStringLiteral("not laid out")), nullptr);
        EXPECT_FALSE(graph.rowOf(QStringLiteral("not laid out")).has_value());
    }
}
