#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The rows of one layout, keyed by full commit id (ordinal, case-sensitive). Built for a listing
// that grows to millions of commits: rows never move once added (a row pointer stays valid while
// the map lives), and the index holds a precomputed hash beside each row number, so a lookup hashes
// the id once and compares texts only on a full hash match.
class GraphRowMap {
public:
    GraphRowMap() = default;
    GraphRowMap(const GraphRowMap&) = delete;
    GraphRowMap& operator=(const GraphRowMap&) = delete;
    ~GraphRowMap();

    // The hash the map keys an id by.
    static std::uint64_t hashOf(QStringView id);

    qsizetype size() const { return static_cast<qsizetype>(size_); }
    bool isEmpty() const { return size_ == 0; }
    bool contains(const QString& id) const { return find(id) != nullptr; }
    // The row of an id, or nothing.
    const GraphRow* find(const QString& id) const { return find(id, hashOf(id)); }
    const GraphRow* find(QStringView id, std::uint64_t hash) const;

    // Adds a row for an id the map does not hold yet; `hash` is hashOf(id).
    void insert(const QString& id, std::uint64_t hash, GraphRow row);

private:
    struct Entry {
        QString id;
        GraphRow row;
    };
    // One index slot: the id's hash and the row number plus one (0 for an empty slot).
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;
    };

    Entry& entry(std::size_t index) const;
    void grow();

    // Rows in blocks that double in size, so that rows never move; a block's unused tail is never touched.
    std::vector<Entry*> blocks_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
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
    // The row of a commit, or nothing when the commit was not laid out.
    const GraphRow* row(const QString& id) const { return rows_->find(id); }
    // Lanes needed by the widest row so far.
    int width() const { return width_; }

    // True when both share the same map and width.
    bool isSame(const CommitGraph& other) const { return rows_ == other.rows_ && width_ == other.width_; }

private:
    std::shared_ptr<const RowMap> rows_;
    int width_ = 0;
};

} // namespace Orvo::Domain
