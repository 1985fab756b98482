#pragma once

#include "Domain/History/PackedRecords.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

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

// What laying out one commit did to the lanes: all a row keeps. Together with the lanes in use above
// the row it gives the row's lines: every lane in use comes down into the row (bending to the commit
// when it waited for it) and every one that did not wait for the commit goes on below it.
struct GraphStep {
    // The commit's lane.
    int lane = 0;
    // The lanes that waited for the commit, lowest first (the commit's own lane is the first); empty for
    // a commit nobody waited for.
    QVarLengthArray<int, 4> waiting;
    // The lane each parent's line goes to, in the order of the parents.
    QVarLengthArray<int, 4> parents;

    bool operator==(const GraphStep& other) const = default;
};

// The rows of one layout, keyed by full commit id (ordinal, case-sensitive). Built for a listing that
// grows to millions of commits on histories a hundred and more lanes wide, so a row is not kept as its
// lines: the map keeps each row's id as its bytes, its step (a few bytes) and, every `markInterval` rows,
// the lanes in use, and builds a row's lines on demand by replaying the steps since the last mark. The
// index holds a precomputed hash beside each row number, so a lookup hashes the id once and compares ids
// only on a full hash match.
class GraphRowMap {
public:
    // Rows between two records of the lanes in use.
    static constexpr std::size_t markInterval = 32;

    GraphRowMap() = default;
    GraphRowMap(const GraphRowMap&) = delete;
    GraphRowMap& operator=(const GraphRowMap&) = delete;

    // The hash the map keys an id by.
    static std::uint64_t hashOf(QStringView id);

    qsizetype size() const { return static_cast<qsizetype>(size_); }
    bool isEmpty() const { return size_ == 0; }
    bool contains(const QString& id) const { return indexOf(id, hashOf(id)) >= 0; }
    bool contains(QStringView id, std::uint64_t hash) const { return indexOf(id, hash) >= 0; }
    // The row of an id, or nothing. A row asked for this way is built once and kept while the map lives,
    // so the pointer stays valid; `rowOf` builds one without keeping it.
    const GraphRow* find(const QString& id) const { return find(id, hashOf(id)); }
    const GraphRow* find(QStringView id, std::uint64_t hash) const;
    // The row of an id built afresh, or nothing.
    std::optional<GraphRow> rowOf(const QString& id) const;
    // The row number of an id (in the order rows were added), or -1.
    qsizetype indexOf(QStringView id, std::uint64_t hash) const;

    // Adds the row of an id the map does not hold yet; `hash` is hashOf(id).
    void insert(const QString& id, std::uint64_t hash, const GraphStep& step);

private:
    // One index slot: the id's hash and the row number plus one (0 for an empty slot).
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;
    };
    // Where the steps of the rows from a multiple of `markInterval` start, and the lanes in use above
    // that row (a run of words in `markedLanes_`).
    struct Mark {
        std::size_t step = 0;
        std::size_t lanes = 0;
        std::size_t words = 0;
    };

    GraphRow build(std::size_t index) const;
    void grow();

    // Every row's id, packed.
    PackedRecords ids_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    // Every row's step, packed as variable-length numbers.
    std::vector<std::uint8_t> steps_;
    std::vector<Mark> marks_;
    std::vector<std::uint64_t> markedLanes_;
    // The lanes in use below the last row, one bit per lane.
    std::vector<std::uint64_t> lanes_;
    // Rows built for `find`, by row number; the map's nodes never move.
    mutable std::mutex builtMutex_;
    mutable std::unordered_map<std::size_t, GraphRow> built_;
};

// The rows a layout has produced so far, keyed by full commit id. Every graph of one layout
// shares the layout's growing map, so an earlier graph also sees rows added later.
class CommitGraph {
public:
    using RowMap = GraphRowMap;

    CommitGraph(std::shared_ptr<const RowMap> rows, int width);

    // No rows and width 0.
    static const CommitGraph& empty();

    const RowMap& rows() const { return *rows_; }
    // The row of a commit, or nothing when the commit was not laid out; kept while the map lives.
    const GraphRow* row(const QString& id) const { return rows_->find(id); }
    // The row of a commit built afresh and kept nowhere, as a view that draws the rows scrolling by asks.
    std::optional<GraphRow> rowOf(const QString& id) const { return rows_->rowOf(id); }
    // Lanes needed by the widest row so far.
    int width() const { return width_; }

    // True when both share the same map and width.
    bool isSame(const CommitGraph& other) const { return rows_ == other.rows_ && width_ == other.width_; }

private:
    std::shared_ptr<const RowMap> rows_;
    int width_ = 0;
};

} // namespace Orvo::Domain
