#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace Orvo::Domain {

// One line of the lane graph inside a history row.
struct GraphEdge {
    // Lane where the line starts (top of an incoming edge, middle of an outgoing one).
    int fromLane = 0;
    // Lane where the line ends.
    int toLane = 0;
    // Colour index: the lane the line belongs to.
    int color = 0;

    QString toString() const;

    bool operator==(const GraphEdge& other) const = default;
};

// The lane graph of one commit row: its node and the lines in the upper and lower half.
struct GraphRow {
    int lane = 0;
    // Equal to the lane.
    int color = 0;
    // Drawn from the top of the row to its middle.
    QList<GraphEdge> incoming;
    // Drawn from the middle of the row to its bottom.
    QList<GraphEdge> outgoing;

    QString toString() const;

    bool operator==(const GraphRow& other) const = default;
};

// The rows a layout has produced so far, keyed by full commit id. Every graph of one layout
// shares the layout's growing map, so an earlier graph also sees rows added later.
class CommitGraph {
public:
    using RowMap = QHash<QString, GraphRow>;

    CommitGraph(std::shared_ptr<const RowMap> rows, int width);

    // No rows and width 0.
    static const CommitGraph& empty();

    const RowMap& rows() const { return *rows_; }
    // The row of a commit, or nothing when the commit was not laid out.
    const GraphRow* row(const QString& id) const;
    // Lanes needed by the widest row so far.
    int width() const { return width_; }

    // True when both share the same map and width.
    bool isSame(const CommitGraph& other) const { return rows_ == other.rows_ && width_ == other.width_; }

private:
    std::shared_ptr<const RowMap> rows_;
    int width_ = 0;
};

} // namespace Orvo::Domain
