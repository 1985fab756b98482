/*
 * Walks git's index from header to trailing hash and collects the attribute file entries on the
 * way. read() checks the header, then steps entry by entry, keeping one running path because
 * version 4 stores each path as a change to the one before, and lastly steps over the extensions.
 * A length that does not fit ends the walk with nothing, so a caller never gets a partial list.
 * The ids it returns and those of blobId() have the same form, so the two can be compared
 * directly.
 */
#include "Infrastructure/Git/Status/IndexAttributeFiles.h"

#include "Infrastructure/Git/Status/IndexBytes.h"

#include <QCryptographicHash>

namespace Orvo::Infrastructure {

namespace {

// Git's variable-length number of a version 4 entry (how many bytes of the previous path to drop), read at `at`,
// which moves past it; nothing when it runs past the end or overflows.
std::optional<quint64> indexVarint(QByteArrayView bytes, qsizetype& at, qsizetype end)
{
    // Each further byte adds one before the shift, so no number has two spellings: 0x7f is 127,
    // and 0x80 0x00 is ((0 + 1) << 7) + 0 = 128.
    if (at >= end)
        return std::nullopt;
    quint8 byte = quint8(bytes[at++]);
    quint64 value = byte & 0x7f;
    while ((byte & 0x80) != 0) {
        ++value;
        // With any of the top seven bits set, the shift by seven below would lose them.
        if (value == 0 || (value >> 57) != 0 || at >= end)
            return std::nullopt;
        byte = quint8(bytes[at++]);
        value = (value << 7) + (byte & 0x7f);
    }
    return value;
}

} // namespace

// The mask drops the permission bits, so 0100755 passes like 0100644, while a symbolic link
// (0120000) or a submodule (0160000) does not.
bool IndexAttributeFiles::Entry::isMergedFile() const noexcept
{
    // A regular file, executable or not: the object type bits 1000, any permission bits.
    return stage == 0 && (mode & 0170000) == 0100000;
}

bool IndexAttributeFiles::isAttributeFile(QByteArrayView path)
{
    static constexpr QByteArrayView name(".gitattributes");
    // "docs/.gitattributes" matches and "x.gitattributes" does not. The index before the name
    // cannot be negative: a path that ends in the name without equalling it is longer.
    return path == name || (path.endsWith(name) && path[path.size() - name.size() - 1] == '/');
}

QByteArray IndexAttributeFiles::blobId(QByteArrayView content, IndexFileCheck::ObjectFormat format)
{
    QCryptographicHash hash(
        format == IndexFileCheck::ObjectFormat::Sha256 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1);
    // The size is part of what is hashed: five bytes of content are preceded by "blob 5" and a
    // NUL.
    hash.addData(QByteArray("blob ") + QByteArray::number(content.size()) + '\0');
    hash.addData(content);
    return hash.result().toHex();
}

std::optional<QList<IndexAttributeFiles::Entry>> IndexAttributeFiles::read(
    QByteArrayView bytes, IndexFileCheck::ObjectFormat format)
{
    const qsizetype hashSize = format == IndexFileCheck::ObjectFormat::Sha256 ? 32 : 20;
    if (bytes.size() < IndexBytes::headerSize + hashSize || !bytes.startsWith(QByteArrayView("DIRC")))
        return std::nullopt;
    const quint32 version = IndexBytes::word(bytes, 4);
    if (version < 2 || version > 4)
        return std::nullopt;
    // The count is only the file's claim, so nothing is reserved for it; one that is too large
    // fails at the first entry that does not fit.
    const quint32 count = IndexBytes::word(bytes, 8);
    const qsizetype end = bytes.size() - hashSize;
    QList<Entry> entries;
    // Lives outside the loop because a version 4 entry builds on it, so it must be kept up to date
    // for every entry, not just the attribute files.
    QByteArray path;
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
        qsizetype next = 0;
        if (version == 4) {
            // The path is the previous one without its last N bytes, then the bytes up to a NUL.
            qsizetype suffix = name;
            const std::optional<quint64> dropped = indexVarint(bytes, suffix, end);
            // Checked before the path is cut. The first entry has no previous path, so it can only
            // drop 0 bytes.
            if (!dropped || *dropped > quint64(path.size()))
                return std::nullopt;
            const qsizetype nul = bytes.sliced(suffix, end - suffix).indexOf('\0');
            if (nul < 0)
                return std::nullopt;
            // With "src/a.cpp" before, a drop of 5 and the bytes "b.h" give "src/b.h".
            path.chop(qsizetype(*dropped));
            path.append(bytes.sliced(suffix, nul));
            next = suffix + nul + 1;
        } else {
            // The twelve-bit length stops at 4095, which then means "this long or longer", and the
            // NUL has to be searched for.
            qsizetype length = flags & IndexBytes::nameMask;
            if (length == IndexBytes::nameMask) {
                length = bytes.sliced(name, end - name).indexOf('\0');
                if (length < 0)
                    return std::nullopt;
            } else if (end - name <= length || bytes[name + length] != '\0') {
                return std::nullopt;
            }
            path = bytes.sliced(name, length).toByteArray();
            // The entry is padded with one to eight NULs to a multiple of eight bytes.
            const qsizetype size = (name - at + length + 8) & ~qsizetype(7);
            // With SHA-1 ids and no extended flags the name starts at 62, so a 14-byte name gives
            // (62 + 14 + 8) & ~7 = 80: 76 bytes used and four NULs.
            if (end - at < size)
                return std::nullopt;
            next = at + size;
        }
        if (isAttributeFile(path)) {
            // The mask of 3 keeps the two stage bits and drops the flag bits above them: 0x200e >>
            // 12 is 2, and 0x600e >> 12 is 6, which also becomes 2.
            entries.append(Entry { .path = path,
                .mode = IndexBytes::word(bytes, at + IndexBytes::modeAt),
                .objectId = bytes.sliced(at + IndexBytes::statSize, hashSize).toByteArray().toHex(),
                .stage = (flags >> IndexBytes::stageShift) & 3 });
        }
        at = next;
    }
    // Extensions: a four-byte signature, a 32-bit size and that many bytes.
    while (at < end) {
        if (end - at < 8)
            return std::nullopt;
        const QByteArrayView signature = bytes.sliced(at, 4);
        if (signature == QByteArrayView("link") || signature == QByteArrayView("sdir"))
            return std::nullopt;
        // Held in 64 bits so that a size of 2^31 or more stays positive in the comparison below.
        const qint64 size = IndexBytes::word(bytes, at + 4);
        at += 8;
        if (end - at < size)
            return std::nullopt;
        at += qsizetype(size);
    }
    if (at != end)
        return std::nullopt;
    return entries;
}

} // namespace Orvo::Infrastructure
