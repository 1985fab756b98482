#include "Domain/History/CommitGraph.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString GraphEdge::toString() const
{
    return RecordText(QStringLiteral("GraphEdge"))
        .add("FromLane", fromLane)
        .add("ToLane", toLane)
        .add("Color", color)
        .text();
}

QString GraphRow::toString() const
{
    return RecordText(QStringLiteral("GraphRow"))
        .add("Lane", lane)
        .add("Color", color)
        .add("Incoming", incoming)
        .add("Outgoing", outgoing)
        .text();
}

CommitGraph::CommitGraph(std::shared_ptr<const RowMap> rows, int width)
    : rows_(std::move(rows))
    , width_(width)
{
}

const CommitGraph& CommitGraph::empty()
{
    static const CommitGraph graph(std::make_shared<const RowMap>(), 0);
    return graph;
}

const GraphRow* CommitGraph::row(const QString& id) const
{
    const auto found = rows_->constFind(id);
    return found == rows_->constEnd() ? nullptr : &found.value();
}

} // namespace Orvo::Domain
