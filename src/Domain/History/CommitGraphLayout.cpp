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
    : rows_(std::make_shared<CommitGraph::RowMap>())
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
    // Long stretches of history repeat the same few edge lists (a straight line, the same lanes passing
    // by): rows share one list while it keeps coming back, which saves an allocation per row.
    for (const QList<GraphEdge>& recent : recent_) {
        if (std::equal(recent.begin(), recent.end(), edges.begin(), edges.end()))
            return recent;
    }
    QList<GraphEdge> list(edges.begin(), edges.end());
    recent_[next_] = list;
    next_ = (next_ + 1) % recent_.size();
    return list;
}

int CommitGraphLayout::allocate(const QString& id)
{
    for (qsizetype i = 0; i < lanes_.size(); ++i) {
        if (!lanes_[i]) {
            lanes_[i] = id;
            return static_cast<int>(i);
        }
    }
    lanes_.append(id);
    return static_cast<int>(lanes_.size() - 1);
}

void CommitGraphLayout::place(const QString& id, const QStringList& parents)
{
    if (rows_->contains(id))
        return;

    QVarLengthArray<int, 8> waiting;
    for (qsizetype i = 0; i < lanes_.size(); ++i) {
        if (lanes_[i] == id)
            waiting.append(static_cast<int>(i));
    }
    const bool awaited = !waiting.isEmpty();
    const int node = awaited ? waiting.front() : allocate(id);

    Edges incoming;
    Edges outgoing;
    for (qsizetype i = 0; i < lanes_.size(); ++i) {
        const int lane = static_cast<int>(i);
        if (!lanes_[i] || (!awaited && lane == node))
            continue;
        const int to = waiting.contains(lane) ? node : lane;
        incoming.append(GraphEdge { .fromLane = lane, .toLane = to, .color = lane });
    }
    for (const int lane : waiting) {
        if (lane != node)
            lanes_[lane].reset();
    }
    for (qsizetype i = 0; i < lanes_.size(); ++i) {
        const int lane = static_cast<int>(i);
        if (lane != node && lanes_[i])
            outgoing.append(GraphEdge { .fromLane = lane, .toLane = lane, .color = lane });
    }

    if (parents.isEmpty()) {
        lanes_[node].reset();
    } else {
        const QString& first = parents.first();
        int joined = -1;
        for (qsizetype i = 0; i < lanes_.size(); ++i) {
            if (static_cast<int>(i) != node && lanes_[i] == first) {
                joined = static_cast<int>(i);
                break;
            }
        }
        if (joined >= 0 && joined < node) {
            outgoing.append(GraphEdge { .fromLane = node, .toLane = joined, .color = joined });
            lanes_[node].reset();
        } else {
            lanes_[node] = first;
            outgoing.append(GraphEdge { .fromLane = node, .toLane = node, .color = node });
        }
        for (qsizetype p = 1; p < parents.size(); ++p) {
            const QString& parent = parents[p];
            int lane = -1;
            for (qsizetype i = 0; i < lanes_.size(); ++i) {
                if (lanes_[i] == parent) {
                    lane = static_cast<int>(i);
                    break;
                }
            }
            if (lane < 0)
                lane = allocate(parent);
            outgoing.append(GraphEdge { .fromLane = node, .toLane = lane, .color = lane });
        }
    }

    const int rowWidth = std::max({ widthOf(incoming), widthOf(outgoing), node + 1 });
    width_ = std::max(width_, rowWidth);
    rows_->emplace(
        id, GraphRow { .lane = node, .color = node, .incoming = shared(incoming), .outgoing = shared(outgoing) });
    while (!lanes_.isEmpty() && !lanes_.last())
        lanes_.removeLast();
}

} // namespace Orvo::Domain
