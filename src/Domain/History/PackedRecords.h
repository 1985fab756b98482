#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Orvo::Domain {

// The byte forms that keep a long history compact: a number in as few bytes as it needs, and an object id as
// its bytes rather than its hexadecimal text.
namespace PackedBytes {

using Buffer = QVarLengthArray<std::uint8_t, 256>;

// Seven bits a byte, the lowest first; a set high bit means more follow.
template <typename Bytes> void putNumber(Bytes& bytes, std::size_t value)
{
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}
std::size_t takeNumber(const std::uint8_t*& at);

// An id in lowercase hexadecimal of even length (every object id) as one byte 0x80 + its byte count and the bytes;
// any other text as a zero byte, its UTF-8 length and the UTF-8, so every text reads back as it was.
void putId(Buffer& bytes, QStringView id);
QString takeId(const std::uint8_t*& at);
// The bytes of the id at `at`, which moves past it.
std::span<const std::uint8_t> skipId(const std::uint8_t*& at);

// Text as its UTF-8 length and the UTF-8.
void putText(Buffer& bytes, QStringView text);
void putBytes(Buffer& bytes, std::span<const std::uint8_t> data);
QString takeText(const std::uint8_t*& at);
std::span<const std::uint8_t> takeBytes(const std::uint8_t*& at);

} // namespace PackedBytes

// An append-only list of byte records. The records lie in chunks that are filled in turn and never move or grow
// once a later chunk is begun, so memory follows what is written: a list of a million short records wastes at most
// one chunk. A copy holds the first records of another list. Not thread-safe.
class PackedRecords {
public:
    PackedRecords() = default;
    // The first `count` records of `other`.
    PackedRecords(const PackedRecords& other, qsizetype count);
    PackedRecords(const PackedRecords&) = delete;
    PackedRecords& operator=(const PackedRecords&) = delete;

    qsizetype size() const noexcept { return static_cast<qsizetype>(size_); }
    void append(std::span<const std::uint8_t> record);
    std::span<const std::uint8_t> at(qsizetype index) const;

private:
    static constexpr std::size_t chunkBytes = 16 * 1024;
    static constexpr std::size_t blockEntries = 1024;

    struct Chunk {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    struct Entry {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
    };

    const Entry& entry(std::size_t index) const { return blocks_[index / blockEntries][index % blockEntries]; }

    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    std::size_t size_ = 0;
};

} // namespace Orvo::Domain
