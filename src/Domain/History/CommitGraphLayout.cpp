#include "Domain/History/CommitGraphLayout.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Orvo::Domain {

namespace {

// 0 for no edges, else one past the rightmost lane any edge touches.
int widthOf(const CommitGraphLayout::Edges& edges)
{
    int width = 0;
    for (const GraphEdge& edge : edges)
        width = std::max(width, std::max(edge.fromLane, edge.toLane) + 1);
    return width;
}

} // namespace

CommitGraphLayout::CommitGraphLayout()
    : rows_(std::make_shared<GraphRowMap>())
{
}

CommitGraph CommitGraphLayout::add(const QList<HistoryCommit>& commits)
{
    for (const HistoryCommit& commit : commits)
        place(commit.id, commit.parents);
    return CommitGraph(rows_, width_);
}

QList<GraphEdge> CommitGraphLayout::shared(const Edges& edges)
{
    // Long stretches of history repeat a small set of edge lists (a straight line, the same lanes
    // passing by, the same fork and merge shapes): rows share one list per shape, which saves an
    // allocation per row and most of the rows' memory.
    std::uint32_t hash = static_cast<std::uint32_t>(edges.size());
    for (const GraphEdge& edge : edges) {
        hash = (hash ^ static_cast<std::uint32_t>(edge.fromLane)) * 0x01000193u;
        hash = (hash ^ static_cast<std::uint32_t>(edge.toLane)) * 0x01000193u;
        hash = (hash ^ static_cast<std::uint32_t>(edge.color)) * 0x01000193u;
    }
    QList<GraphEdge>& made = made_[(hash ^ (hash >> 16)) % made_.size()];
    if (!std::equal(made.cbegin(), made.cend(), edges.begin(), edges.end()))
        made = QList<GraphEdge>(edges.begin(), edges.end());
    return made;
}

int CommitGraphLayout::allocate(const QString& id, std::uint64_t hash)
{
    const Lane lane { .id = id, .hash = hash, .occupied = true };
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        if (!lanes_[i].occupied) {
            lanes_[i] = lane;
            return static_cast<int>(i);
        }
    }
    lanes_.push_back(lane);
    return static_cast<int>(lanes_.size() - 1);
}

void CommitGraphLayout::place(const QString& id, const QStringList& parents)
{
    const std::uint64_t hash = GraphRowMap::hashOf(id);
    if (rows_->find(id, hash))
        return;

    const int count = static_cast<int>(lanes_.size());
    QVarLengthArray<int, 8> waiting;
    for (int i = 0; i < count; ++i) {
        if (lanes_[i].holds(id, hash))
            waiting.append(i);
    }
    const bool awaited = !waiting.isEmpty();
    const int node = awaited ? waiting.front() : allocate(id, hash);

    Edges incoming;
    Edges outgoing;
    for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) {
        if (!lanes_[lane].occupied || (!awaited && lane == node))
            continue;
        const int to = waiting.contains(lane) ? node : lane;
        incoming.append(GraphEdge { .fromLane = lane, .toLane = to, .color = lane });
    }
    for (const int lane : waiting) {
        if (lane != node)
            lanes_[lane] = Lane {};
    }
    for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) {
        if (lane != node && lanes_[lane].occupied)
            outgoing.append(GraphEdge { .fromLane = lane, .toLane = lane, .color = lane });
    }

    if (parents.isEmpty()) {
        lanes_[node] = Lane {};
    } else {
        const QString& first = parents.first();
        const std::uint64_t firstHash = GraphRowMap::hashOf(first);
        int joined = -1;
        for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) {
            if (lane != node && lanes_[lane].holds(first, firstHash)) {
                joined = lane;
                break;
            }
        }
        if (joined >= 0 && joined < node) {
            outgoing.append(GraphEdge { .fromLane = node, .toLane = joined, .color = joined });
            lanes_[node] = Lane {};
        } else {
            lanes_[node] = Lane { .id = first, .hash = firstHash, .occupied = true };
            outgoing.append(GraphEdge { .fromLane = node, .toLane = node, .color = node });
        }
        for (qsizetype p = 1; p < parents.size(); ++p) {
            const QString& parent = parents[p];
            const std::uint64_t parentHash = GraphRowMap::hashOf(parent);
            int lane = -1;
            for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
                if (lanes_[i].holds(parent, parentHash)) {
                    lane = i;
                    break;
                }
            }
            if (lane < 0)
                lane = allocate(parent, parentHash);
            outgoing.append(GraphEdge { .fromLane = node, .toLane = lane, .color = lane });
        }
    }

    const int rowWidth = std::max({ widthOf(incoming), widthOf(outgoing), node + 1 });
    width_ = std::max(width_, rowWidth);
    rows_->insert(
        id, hash, GraphRow { .lane = node, .color = node, .incoming = shared(incoming), .outgoing = shared(outgoing) });
    while (!lanes_.empty() && !lanes_.back().occupied)
        lanes_.pop_back();
}

} // namespace Orvo::Domain
