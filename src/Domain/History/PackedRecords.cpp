/*
 * Writes and reads the compact byte forms, and keeps finished records in chunks with an index of
 * where each one starts. The take functions move the caller's position past what they read, so
 * calls must follow the order in which the values were written. Record lengths are not stored: a
 * record ends where the next one in its chunk starts, or at the chunk's used size. Spans handed
 * out point into the chunks and are valid only while the list lives.
 */
#include "Domain/History/PackedRecords.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Orvo::Domain {

namespace PackedBytes {

namespace {

int nibble(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The byte count shares its byte with the 0x80 mark, which leaves seven bits: at most 127 bytes,
// or 254 digits. Capitals are refused because unpacking writes lowercase. An empty id passes and
// becomes the single byte 0x80.
bool isPackable(QStringView id)
{
    if (id.size() % 2 != 0 || id.size() > 2 * 0x7f)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) { return nibble(c.unicode()) >= 0; });
}

} // namespace

// Reads until a byte below 0x80, so `at` must stand on a complete number. 300 is stored as 0xAC
// 0x02 and read as 44 + (2 << 7).
std::size_t takeNumber(const std::uint8_t*& at)
{
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at++;
        value |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if (byte < 0x80)
            return value;
    }
}

void putId(Buffer& bytes, QStringView id)
{
    if (!isPackable(id)) {
        bytes.append(0);
        putText(bytes, id);
        return;
    }
    // A 40-digit id gives 0x80 | 20 = 0x94, followed by its 20 bytes. The mark keeps this byte
    // from being 0, which announces plain text.
    bytes.append(static_cast<std::uint8_t>(0x80 | id.size() / 2));
    for (qsizetype i = 0; i < id.size(); i += 2)
        bytes.append(static_cast<std::uint8_t>(nibble(id[i].unicode()) << 4 | nibble(id[i + 1].unicode())));
}

QString takeId(const std::uint8_t*& at)
{
    const std::uint8_t tag = *at;
    if (tag == 0) {
        ++at;
        return takeText(at);
    }
    static constexpr char16_t digits[] = u"0123456789abcdef";
    const std::span<const std::uint8_t> bytes = skipId(at).subspan(1);
    QString id(static_cast<qsizetype>(bytes.size()) * 2, Qt::Uninitialized);
    QChar* out = id.data();
    for (const std::uint8_t byte : bytes) {
        *out++ = QChar(digits[byte >> 4]);
        *out++ = QChar(digits[byte & 0xf]);
    }
    return id;
}

std::span<const std::uint8_t> skipId(const std::uint8_t*& at)
{
    const std::uint8_t* start = at;
    if (*at == 0) {
        ++at;
        takeBytes(at);
    } else {
        at += 1 + (*at & 0x7f);
    }
    return { start, static_cast<std::size_t>(at - start) };
}

void putText(Buffer& bytes, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    putBytes(bytes, { reinterpret_cast<const std::uint8_t*>(utf8.constData()), static_cast<std::size_t>(utf8.size()) });
}

void putBytes(Buffer& bytes, std::span<const std::uint8_t> data)
{
    putNumber(bytes, data.size());
    bytes.append(data.data(), static_cast<qsizetype>(data.size()));
}

QString takeText(const std::uint8_t*& at)
{
    const std::span<const std::uint8_t> bytes = takeBytes(at);
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::span<const std::uint8_t> takeBytes(const std::uint8_t*& at)
{
    const std::size_t length = takeNumber(at);
    const std::span<const std::uint8_t> bytes(at, length);
    at += length;
    return bytes;
}

} // namespace PackedBytes

PackedRecords::PackedRecords(const PackedRecords& other, qsizetype count)
{
    // The clamp turns a negative count into 0 and a too large one into all records of the other
    // list.
    const auto wanted = static_cast<std::size_t>(std::clamp<qsizetype>(count, 0, other.size()));
    for (std::size_t i = 0; i < wanted; ++i)
        append(other.at(static_cast<qsizetype>(i)));
}

void PackedRecords::append(std::span<const std::uint8_t> record)
{
    // A record is kept whole in one chunk. If the rest of the last chunk is too small, a new one
    // is begun, made larger than usual when the record itself is larger.
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < record.size()) {
        if (chunks_.size() >= UINT32_MAX)
            throw std::length_error("too many history records");
        const std::size_t capacity = std::max(chunkBytes, record.size());
        chunks_.push_back(Chunk {
            .bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity), .capacity = capacity, .used = 0 });
    }
    // Index entries come in blocks of 1024, so record 1024 opens the second block and existing
    // entries are never moved.
    if (size_ % blockEntries == 0)
        blocks_.push_back(std::make_unique_for_overwrite<Entry[]>(blockEntries));
    Chunk& chunk = chunks_.back();
    if (!record.empty())
        std::memcpy(chunk.bytes.get() + chunk.used, record.data(), record.size());
    blocks_[size_ / blockEntries][size_ % blockEntries]
        = Entry { .chunk = static_cast<std::uint32_t>(chunks_.size() - 1),
              .offset = static_cast<std::uint32_t>(chunk.used) };
    chunk.used += record.size();
    ++size_;
}

std::span<const std::uint8_t> PackedRecords::at(qsizetype index) const
{
    const auto i = static_cast<std::size_t>(index);
    const Entry& start = entry(i);
    const Chunk& chunk = chunks_[start.chunk];
    // The used size is right for the last record of a chunk, since nothing is added to a chunk
    // once a later one exists. The index must be from 0 to size - 1.
    std::size_t end = chunk.used;
    if (i + 1 < size_) {
        const Entry& next = entry(i + 1);
        if (next.chunk == start.chunk)
            end = next.offset;
    }
    return { chunk.bytes.get() + start.offset, end - start.offset };
}

} // namespace Orvo::Domain
