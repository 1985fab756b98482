/*
 * Turns commits into lane steps and stores them in the row map that the returned graphs share. The
 * lanes carry the state from one commit to the next: each occupied lane waits for the id of a
 * commit still to come, so children have to be laid out before their parents. A commit takes the
 * lowest lane waiting for it, frees the others, then passes on or gives up its own lane and finds
 * or opens lanes for its further parents.
 */
#include "Domain/History/CommitGraphLayout.h"

#include <algorithm>

namespace Orvo::Domain {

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
    // Laying out a repeated commit would open lanes for parents that may already have passed, and
    // those lanes would then stay occupied.
    if (rows_->contains(id, hash))
        return;

    // Every lane in use comes down into the row, so the lanes above (trimmed after the last row) set
    // the least width; the lines to the parents may reach further.
    const int above = static_cast<int>(lanes_.size());
    GraphStep step;
    for (int i = 0; i < above; ++i) {
        if (lanes_[i].holds(id, hash))
            step.waiting.append(i);
    }
    const bool awaited = !step.waiting.isEmpty();
    step.lane = awaited ? step.waiting.front() : allocate(id, hash);
    // With lanes 0 and 2 waiting, the commit sits in lane 0 and lane 2 is freed, so a further
    // parent of this same row may take it.
    for (const int lane : step.waiting) {
        if (lane != step.lane)
            lanes_[lane] = Lane {};
    }

    if (parents.isEmpty()) {
        lanes_[step.lane] = Lane {};
    } else {
        const QString& first = parents.first();
        const std::uint64_t firstHash = GraphRowMap::hashOf(first);
        int joined = -1;
        for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) {
            if (lane != step.lane && lanes_[lane].holds(first, firstHash)) {
                joined = lane;
                break;
            }
        }
        // The line bends into a lane already waiting for the first parent just when that lane is
        // lower: from lane 2 into lane 1, freeing 2. With the match in lane 3, lane 2 waits as
        // well and both meet at the parent's row.
        if (joined >= 0 && joined < step.lane) {
            step.parents.append(joined);
            lanes_[step.lane] = Lane {};
        } else {
            lanes_[step.lane] = Lane { .id = first, .hash = firstHash, .occupied = true };
            step.parents.append(step.lane);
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
            step.parents.append(lane);
        }
    }

    int rowWidth = std::max(above, step.lane + 1);
    for (const int parent : step.parents)
        rowWidth = std::max(rowWidth, parent + 1);
    width_ = std::max(width_, rowWidth);
    rows_->insert(id, hash, step);
    // Drops free lanes at the end alone, because a lane's index is its place in the drawing and
    // must not shift.
    while (!lanes_.empty() && !lanes_.back().occupied)
        lanes_.pop_back();
}

} // namespace Orvo::Domain
