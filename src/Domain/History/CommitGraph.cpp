#include "Domain/History/CommitGraph.h"

#include "Domain/Common/RecordText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace Orvo::Domain {

namespace {

constexpr std::size_t firstBlock = 64;

std::uint64_t mixed(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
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

GraphRowMap::~GraphRowMap()
{
    for (std::size_t i = 0; i < size_; ++i)
        entry(i).~Entry();
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        ::operator delete (blocks_[b], std::align_val_t { alignof(Entry) });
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
    if (length > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, length);
        hash = std::rotl((hash ^ word) * 0x87c37b91114253d5ULL, 31);
    }
    return mixed(hash);
}

GraphRowMap::Entry& GraphRowMap::entry(std::size_t index) const
{
    const std::size_t block = static_cast<std::size_t>(std::bit_width(index / firstBlock + 1)) - 1;
    return blocks_[block][index - ((firstBlock << block) - firstBlock)];
}

const GraphRow* GraphRowMap::find(QStringView id, std::uint64_t hash) const
{
    if (slots_.empty())
        return nullptr;
    const auto tag = static_cast<std::uint32_t>(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0)
            return nullptr;
        if (slot.hash == tag) {
            const Entry& found = entry(slot.entry - 1);
            if (found.id == id)
                return &found.row;
        }
    }
}

void GraphRowMap::insert(const QString& id, std::uint64_t hash, GraphRow row)
{
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    if (size_ == (firstBlock << blocks_.size()) - firstBlock) {
        const std::size_t count = firstBlock << blocks_.size();
        blocks_.push_back(
            static_cast<Entry*>(::operator new (count * sizeof(Entry), std::align_val_t { alignof(Entry) })));
    }
    new (&entry(size_)) Entry { .id = id, .row = std::move(row) };
    ++size_;

    const auto tag = static_cast<std::uint32_t>(hash);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = tag & mask;
    while (slots_[at].entry != 0)
        at = (at + 1) & mask;
    slots_[at] = Slot { .hash = tag, .entry = static_cast<std::uint32_t>(size_) };
}

void GraphRowMap::grow()
{
    std::vector<Slot> grown(std::max<std::size_t>(16, slots_.size() * 2));
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.entry == 0)
            continue;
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
