#include "Infrastructure/Git/Status/IndexFileCheck.h"

#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Status/IndexBytes.h"

#include <QCryptographicHash>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Walks the entries of an index whose body is bytes[0, end): where its extensions begin, or nothing when an entry
// does not fit.
std::optional<qsizetype> extensionsAt(QByteArrayView bytes, qsizetype end, quint32 version, qsizetype hashSize)
{
    const quint32 count = IndexBytes::word(bytes, 8);
    qsizetype at = IndexBytes::headerSize;
    for (quint32 entry = 0; entry < count; ++entry) {
        const qsizetype fixed = IndexBytes::statSize + hashSize + 2;
        if (end - at < fixed)
            return std::nullopt;
        const quint16 flags = IndexBytes::halfWord(bytes, at + IndexBytes::statSize + hashSize);
        const bool extended = (flags & IndexBytes::extendedFlag) != 0;
        if (extended && version < 3)
            return std::nullopt;
        const qsizetype name = at + fixed + (extended ? 2 : 0);
        if (name >= end)
            return std::nullopt;
        if (version == 4) {
            // A varint (how much of the previous path to drop), then the rest of the path ending in NUL.
            qsizetype at4 = name;
            while (at4 < end && (quint8(bytes[at4]) & 0x80) != 0)
                ++at4;
            if (at4 >= end)
                return std::nullopt;
            const qsizetype nul = bytes.sliced(at4 + 1, end - at4 - 1).indexOf('\0');
            if (nul < 0)
                return std::nullopt;
            at = at4 + 1 + nul + 1;
            continue;
        }
        qsizetype length = flags & IndexBytes::nameMask;
        if (length == IndexBytes::nameMask) {
            length = bytes.sliced(name, end - name).indexOf('\0');
            if (length < 0)
                return std::nullopt;
        } else if (end - name <= length) {
            return std::nullopt;
        }
        // The entry is padded with one to eight NULs to a multiple of eight bytes.
        const qsizetype size = (name - at + length + 8) & ~qsizetype(7);
        if (end - at < size)
            return std::nullopt;
        at += size;
    }
    return at;
}

// Walks the entries and extensions of an index whose body is bytes[0, end); true when they end exactly at end.
bool bodyEndsAt(QByteArrayView bytes, qsizetype end, quint32 version, qsizetype hashSize)
{
    const std::optional<qsizetype> extensions = extensionsAt(bytes, end, version, hashSize);
    if (!extensions)
        return false;
    qsizetype at = *extensions;
    // Extensions: a four-byte signature, a 32-bit size and that many bytes.
    while (at < end) {
        if (end - at < 8)
            return false;
        const qint64 size = IndexBytes::word(bytes, at + 4);
        at += 8;
        if (end - at < size)
            return false;
        at += qsizetype(size);
    }
    return at == end;
}

} // namespace

bool IndexFileCheck::isWhole(QByteArrayView bytes, ObjectFormat format)
{
    const qsizetype hashSize = format == ObjectFormat::Sha256 ? 32 : 20;
    if (bytes.size() < IndexBytes::headerSize + hashSize || !bytes.startsWith(QByteArrayView("DIRC")))
        return false;
    const quint32 version = IndexBytes::word(bytes, 4);
    if (version < 2 || version > 4)
        return false;
    const qsizetype end = bytes.size() - hashSize;
    const QByteArrayView trailer = bytes.sliced(end);
    if (std::all_of(trailer.begin(), trailer.end(), [](char byte) { return byte == '\0'; }))
        return bodyEndsAt(bytes, end, version, hashSize);
    const QByteArray hash = QCryptographicHash::hash(
        bytes.first(end), format == ObjectFormat::Sha256 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1);
    return QByteArrayView(hash) == trailer;
}

std::optional<QByteArray> IndexFileCheck::rootTree(QByteArrayView bytes, ObjectFormat format)
{
    if (!isWhole(bytes, format))
        return std::nullopt;
    const qsizetype hashSize = format == ObjectFormat::Sha256 ? 32 : 20;
    const qsizetype end = bytes.size() - hashSize;
    std::optional<qsizetype> at = extensionsAt(bytes, end, IndexBytes::word(bytes, 4), hashSize);
    std::optional<QByteArrayView> cacheTree;
    while (at && *at + 8 <= end) {
        const QByteArrayView signature = bytes.sliced(*at, 4);
        const qsizetype size = qsizetype(IndexBytes::word(bytes, *at + 4));
        // Entries kept in another file, or folders folded into single entries: not the whole index here.
        if (signature == QByteArrayView("link") || signature == QByteArrayView("sdir"))
            return std::nullopt;
        if (end - *at - 8 < size)
            return std::nullopt;
        if (signature == QByteArrayView("TREE"))
            cacheTree = bytes.sliced(*at + 8, size);
        *at += 8 + size;
    }
    if (!cacheTree)
        return std::nullopt;
    // The first node is the whole tree's: an empty path, a NUL, its entry count ("-1" once git invalidated it), a
    // space, its subtree count and a line feed, then the tree's id when valid.
    const QByteArrayView tree = *cacheTree;
    if (tree.isEmpty() || tree[0] != '\0')
        return std::nullopt;
    const qsizetype space = tree.indexOf(' ');
    const qsizetype lineFeed = tree.indexOf('\n');
    if (space < 2 || lineFeed < space)
        return std::nullopt;
    const QByteArrayView entries = tree.sliced(1, space - 1);
    if (entries.startsWith('-') || tree.size() - lineFeed - 1 < hashSize)
        return std::nullopt;
    if (!std::all_of(entries.begin(), entries.end(), [](char digit) { return digit >= '0' && digit <= '9'; }))
        return std::nullopt;
    return tree.sliced(lineFeed + 1, hashSize).toByteArray().toHex();
}

IndexFileCheck::ObjectFormat IndexFileCheck::objectFormat(const GitConfiguration& configuration)
{
    const std::optional<QString> format = configuration.value(QStringLiteral("extensions.objectformat"));
    return format && format->compare(QStringLiteral("sha256"), Qt::CaseInsensitive) == 0 ? ObjectFormat::Sha256
                                                                                         : ObjectFormat::Sha1;
}

} // namespace Orvo::Infrastructure
