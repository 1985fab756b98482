#pragma once

#include "Domain/History/CommitGraph.h"
#include "Domain/History/HistoryCommit.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <memory>
#include <optional>

namespace Orvo::Domain {

// Lays out the lane graph of one history listing, page by page, in the order the list shows the
// commits (git's topological order, newest first). Between pages it keeps the lanes and what each
// one waits for, so appending a page never recomputes earlier rows. Owned by one listing and used
// by one caller at a time.
class CommitGraphLayout {
public:
    // The edges of one half of a row while it is laid out.
    using Edges = QVarLengthArray<GraphEdge, 16>;

    CommitGraphLayout();

    // Lays out each commit in order (a commit already laid out is skipped) and returns the graph
    // over the layout's map and current width.
    CommitGraph add(const QList<HistoryCommit>& commits);

    int width() const { return width_; }
    // How many lane slots are in use or reserved; the last one is never free.
    int lanes() const { return static_cast<int>(lanes_.size()); }

private:
    void place(const QString& id, const QStringList& parents);
    // The lowest free slot, or a new one at the end; holds `id` afterwards.
    int allocate(const QString& id);
    // The edges as a list, shared with an earlier row that has the same edges.
    QList<GraphEdge> shared(const Edges& edges);

    // Each slot holds the id the lane waits for, or nothing when it is free.
    QList<std::optional<QString>> lanes_;
    std::shared_ptr<CommitGraph::RowMap> rows_;
    int width_ = 0;
    // The edge lists made last, for rows to share.
    std::array<QList<GraphEdge>, 4> recent_;
    std::size_t next_ = 0;
};

} // namespace Orvo::Domain
