#pragma once

#include "Domain/History/CommitGraph.h"
#include "Domain/History/HistoryCommit.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvo::Domain {

// Lays out the lane graph of one history listing, page by page, in the order the list shows the
// commits (git's topological order, newest first). Between pages it keeps the lanes and what each
// one waits for, so appending a page never recomputes earlier rows. Owned by one listing and used
// by one caller at a time.
class CommitGraphLayout {
public:
    CommitGraphLayout();

    // Lays out each commit in order (a commit already laid out is skipped) and returns the graph
    // over the layout's map and current width.
    CommitGraph add(const QList<HistoryCommit>& commits);

    int width() const { return width_; }
    // How many lane slots are in use or reserved; the last one is never free.
    int lanes() const { return static_cast<int>(lanes_.size()); }

private:
    // What a lane waits for: an id and its hash in the row map, or nothing when the lane is free.
    struct Lane {
        QString id;
        std::uint64_t hash = 0;
        bool occupied = false;

        bool holds(const QString& other, std::uint64_t otherHash) const
        {
            return occupied && hash == otherHash && id == other;
        }
    };

    void place(const QString& id, const QStringList& parents);
    // The lowest free slot, or a new one at the end; holds `id` afterwards.
    int allocate(const QString& id, std::uint64_t hash);

    std::vector<Lane> lanes_;
    std::shared_ptr<GraphRowMap> rows_;
    int width_ = 0;
};

} // namespace Orvo::Domain
