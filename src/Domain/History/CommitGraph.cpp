/*
 * Keeps a commit graph in compact form and rebuilds the drawn rows on request. insert appends each
 * commit's step (its lane, the lanes waiting for it, its parents' lanes) to one byte stream and,
 * at a fixed interval, a mark with the lanes in use at that point. A lookup hashes the id and
 * probes the slot table for the row's index, then build replays the steps from the nearest mark at
 * or before it. Because a step builds on the lanes left by the one above, rows must be inserted
 * from top to bottom.
 */
#include "Domain/History/CommitGraph.h"

#include "Domain/Common/RecordText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Orvo::Domain {

namespace {

std::uint64_t mixed(std::uint64_t value)
{
    // The shifts carry high bits down, which matters because the slot table uses only the low 32
    // bits of the hash.
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

void put(std::vector<std::uint8_t>& bytes, std::size_t value)
{
    PackedBytes::putNumber(bytes, value);
}

int take(const std::uint8_t*& at)
{
    return static_cast<int>(PackedBytes::takeNumber(at));
}

// One bit per lane, the lanes in use.
struct LaneBits {
    std::vector<std::uint64_t> words;

    bool has(int lane) const
    {
        const auto word = static_cast<std::size_t>(lane) / 64;
        return word < words.size() && (words[word] >> (lane % 64) & 1) != 0;
    }
    void set(int lane, bool used)
    {
        const auto word = static_cast<std::size_t>(lane) / 64;
        if (word >= words.size()) {
            // A lane past the last word already counts as unused, so clearing it needs no growth.
            if (!used)
                return;
            words.resize(word + 1);
        }
        const std::uint64_t bit = std::uint64_t { 1 } << (lane % 64);
        words[word] = used ? words[word] | bit : words[word] & ~bit;
    }
    // Calls `visit` with each lane in use, lowest first.
    template <typename Visit> void each(Visit visit) const
    {
        for (std::size_t word = 0; word < words.size(); ++word) {
            // The update drops the lowest set bit: 1010 in binary visits lane 1, then lane 3.
            for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
                visit(static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
    }
};

// The lanes in use below a row, from those above it: the lanes that waited for the commit are done, the
// commit's lane goes on when its first parent stays on it, and every other parent's lane is in use.
void advance(std::vector<std::uint64_t>& words, const GraphStep& step)
{
    LaneBits lanes { .words = std::move(words) };
    // Clearing comes before setting, because a parent may take a lane that has just ended. With
    // lane 2, waiting 2 and 5 and parents 2 and 5, both lanes are cleared and then set again. A
    // first parent on another lane is not set here, so that lane has to be in use already.
    for (const int lane : step.waiting)
        lanes.set(lane, false);
    lanes.set(step.lane, !step.parents.isEmpty() && step.parents.front() == step.lane);
    for (qsizetype p = 1; p < step.parents.size(); ++p)
        lanes.set(step.parents[p], true);
    while (!lanes.words.empty() && lanes.words.back() == 0)
        lanes.words.pop_back();
    words = std::move(lanes.words);
}

// The step stored at `at`, which moves past it.
GraphStep decoded(const std::uint8_t*& at)
{
    GraphStep step { .lane = take(at), .waiting = {}, .parents = {} };
    const int waiting = take(at);
    const int parents = take(at);
    // The first waiting lane is the commit's own and is not stored. Lane 2 with waiting 2 and 5
    // and parent 2 is stored as 2, 2, 1, 5, 2.
    if (waiting > 0)
        step.waiting.append(step.lane);
    for (int i = 1; i < waiting; ++i)
        step.waiting.append(take(at));
    for (int i = 0; i < parents; ++i)
        step.parents.append(take(at));
    return step;
}

} // namespace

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

std::uint64_t GraphRowMap::hashOf(QStringView id)
{
    // Ids are hexadecimal object names whose varying part may be anywhere (a counter at the end, say),
    // so every character counts; eight bytes at a time keeps a 40-character id to ten multiplications.
    const auto* bytes = reinterpret_cast<const unsigned char*>(id.data());
    std::size_t length = static_cast<std::size_t>(id.size()) * sizeof(QChar);
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL ^ length;
    while (length >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        hash = std::rotl((hash ^ word) * 0x87c37b91114253d5ULL, 31);
        bytes += 8;
        length -= 8;
    }
    // Leftover bytes go into a zeroed word, so nothing beyond the id is read.
    if (length > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, length);
        hash = std::rotl((hash ^ word) * 0x87c37b91114253d5ULL, 31);
    }
    return mixed(hash);
}

qsizetype GraphRowMap::indexOf(QStringView id, std::uint64_t hash) const
{
    // Without slots the mask below would wrap around.
    if (slots_.empty())
        return -1;
    PackedBytes::Buffer wanted;
    PackedBytes::putId(wanted, id);
    const auto tag = static_cast<std::uint32_t>(hash);
    const std::size_t mask = slots_.size() - 1;
    // Linear probing ends at an empty slot, and there is one because insert keeps the table at
    // most half full.
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0)
            return -1;
        // The tag only filters; different ids can share it, so the packed bytes decide.
        if (slot.hash != tag)
            continue;
        const std::span<const std::uint8_t> stored = ids_.at(static_cast<qsizetype>(slot.entry - 1));
        if (stored.size() == static_cast<std::size_t>(wanted.size())
            && std::memcmp(stored.data(), wanted.constData(), stored.size()) == 0)
            return static_cast<qsizetype>(slot.entry - 1);
    }
}

const GraphRow* GraphRowMap::find(QStringView id, std::uint64_t hash) const
{
    const qsizetype index = indexOf(id, hash);
    if (index < 0)
        return nullptr;
    // The lock covers the cache of built rows only; the tables that insert writes are read without
    // it.
    const std::scoped_lock lock(builtMutex_);
    auto found = built_.find(static_cast<std::size_t>(index));
    if (found == built_.end())
        found = built_.emplace(static_cast<std::size_t>(index), build(static_cast<std::size_t>(index))).first;
    return &found->second;
}

std::optional<GraphRow> GraphRowMap::rowOf(const QString& id) const
{
    const qsizetype index = indexOf(id, hashOf(id));
    if (index < 0)
        return std::nullopt;
    return build(static_cast<std::size_t>(index));
}

GraphRow GraphRowMap::build(std::size_t index) const
{
    // If the interval were 32, row 70 would start from mark 2 and replay rows 64 to 69.
    const Mark& mark = marks_[index / markInterval];
    std::vector<std::uint64_t> above(markedLanes_.begin() + static_cast<std::ptrdiff_t>(mark.lanes),
        markedLanes_.begin() + static_cast<std::ptrdiff_t>(mark.lanes + mark.words));
    const std::uint8_t* at = steps_.data() + mark.step;
    for (std::size_t row = index - index % markInterval; row < index; ++row)
        advance(above, decoded(at));
    const GraphStep step = decoded(at);

    const LaneBits lanes { .words = std::move(above) };
    GraphRow row { .lane = step.lane, .color = step.lane, .incoming = {}, .outgoing = {} };
    // With lanes 0, 2 and 5 in use above and a commit on lane 2 awaited by 2 and 5, the incoming
    // edges are 0 to 0, 2 to 2 and 5 to 2. If its parent is on lane 2, the outgoing ones are 0 to
    // 0 and 2 to 2.
    lanes.each([&](int lane) {
        const bool waited = step.waiting.contains(lane);
        row.incoming.append(GraphEdge { .fromLane = lane, .toLane = waited ? step.lane : lane, .color = lane });
    });
    lanes.each([&](int lane) {
        if (lane != step.lane && !step.waiting.contains(lane))
            row.outgoing.append(GraphEdge { .fromLane = lane, .toLane = lane, .color = lane });
    });
    for (const int parent : step.parents)
        row.outgoing.append(GraphEdge { .fromLane = step.lane, .toLane = parent, .color = parent });
    return row;
}

void GraphRowMap::insert(const QString& id, std::uint64_t hash, const GraphStep& step)
{
    // Sixteen slots hold eight ids; the ninth doubles the table first.
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    // The mark is taken before the step is written and applied, so it holds the lanes above its
    // row.
    if (size_ % markInterval == 0) {
        marks_.push_back(Mark { .step = steps_.size(), .lanes = markedLanes_.size(), .words = lanes_.size() });
        markedLanes_.insert(markedLanes_.end(), lanes_.begin(), lanes_.end());
    }
    put(steps_, static_cast<std::size_t>(step.lane));
    put(steps_, static_cast<std::size_t>(step.waiting.size()));
    put(steps_, static_cast<std::size_t>(step.parents.size()));
    for (qsizetype i = 1; i < step.waiting.size(); ++i)
        put(steps_, static_cast<std::size_t>(step.waiting[i]));
    for (const int parent : step.parents)
        put(steps_, static_cast<std::size_t>(parent));
    advance(lanes_, step);

    PackedBytes::Buffer packed;
    PackedBytes::putId(packed, id);
    ids_.append({ packed.constData(), static_cast<std::size_t>(packed.size()) });
    ++size_;

    const auto tag = static_cast<std::uint32_t>(hash);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = tag & mask;
    while (slots_[at].entry != 0)
        at = (at + 1) & mask;
    // size_ was raised above, so the entry is the row's index plus one, and 0 is left to mean an
    // empty slot.
    slots_[at] = Slot { .hash = tag, .entry = static_cast<std::uint32_t>(size_) };
}

void GraphRowMap::grow()
{
    std::vector<Slot> grown(std::max<std::size_t>(16, slots_.size() * 2));
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.entry == 0)
            continue;
        // The stored tag is enough to place a slot again, so no id is hashed anew. Sizes stay
        // powers of two, as the mask requires.
        std::size_t at = slot.hash & mask;
        while (grown[at].entry != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    slots_ = std::move(grown);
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

} // namespace Orvo::Domain
