#include "Infrastructure/Git/Status/IndexFileCheck.h"

#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Status/IndexBytes.h"

#include <QCryptographicHash>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Walks the entries and extensions of an index whose body is bytes[0, end); true when they end exactly at end.
bool bodyEndsAt(QByteArrayView bytes, qsizetype end, quint32 version, qsizetype hashSize)
{
    const quint32 count = IndexBytes::word(bytes, 8);
    qsizetype at = IndexBytes::headerSize;
    for (quint32 entry = 0; entry < count; ++entry) {
        const qsizetype fixed = IndexBytes::statSize + hashSize + 2;
        if (end - at < fixed)
            return false;
        const quint16 flags = IndexBytes::halfWord(bytes, at + IndexBytes::statSize + hashSize);
        const bool extended = (flags & IndexBytes::extendedFlag) != 0;
        if (extended && version < 3)
            return false;
        const qsizetype name = at + fixed + (extended ? 2 : 0);
        if (name >= end)
            return false;
        if (version == 4) {
            // A varint (how much of the previous path to drop), then the rest of the path ending in NUL.
            qsizetype at4 = name;
            while (at4 < end && (quint8(bytes[at4]) & 0x80) != 0)
                ++at4;
            if (at4 >= end)
                return false;
            const qsizetype nul = bytes.sliced(at4 + 1, end - at4 - 1).indexOf('\0');
            if (nul < 0)
                return false;
            at = at4 + 1 + nul + 1;
            continue;
        }
        qsizetype length = flags & IndexBytes::nameMask;
        if (length == IndexBytes::nameMask) {
            length = bytes.sliced(name, end - name).indexOf('\0');
            if (length < 0)
                return false;
        } else if (end - name <= length) {
            return false;
        }
        // The entry is padded with one to eight NULs to a multiple of eight bytes.
        const qsizetype size = (name - at + length + 8) & ~qsizetype(7);
        if (end - at < size)
            return false;
        at += size;
    }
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

IndexFileCheck::ObjectFormat IndexFileCheck::objectFormat(const GitConfiguration& configuration)
{
    const std::optional<QString> format = configuration.value(QStringLiteral("extensions.objectformat"));
    return format && format->compare(QStringLiteral("sha256"), Qt::CaseInsensitive) == 0 ? ObjectFormat::Sha256
                                                                                         : ObjectFormat::Sha1;
}

} // namespace Orvo::Infrastructure
