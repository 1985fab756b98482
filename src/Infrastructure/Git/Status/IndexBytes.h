#pragma once

// The layout of git's index file that both its whole-file check and the attribute file reader walk: the header, the
// fixed part of an entry and its flags, read as the big-endian numbers git writes.

#include <QByteArrayView>
#include <QtGlobal>

namespace Orvo::Infrastructure::IndexBytes {

// "DIRC", the version and the entry count.
inline constexpr qsizetype headerSize = 12;
// ctime, mtime, dev, ino, mode, uid, gid and size: ten 32-bit fields before the object id; the mode is the seventh.
inline constexpr qsizetype statSize = 40;
inline constexpr qsizetype modeAt = 24;
inline constexpr quint16 extendedFlag = 0x4000;
inline constexpr quint16 nameMask = 0x0fff;
inline constexpr int stageShift = 12;

inline quint32 word(QByteArrayView bytes, qsizetype at)
{
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16)
        | (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

inline quint16 halfWord(QByteArrayView bytes, qsizetype at)
{
    return quint16((quint16(quint8(bytes[at])) << 8) | quint16(quint8(bytes[at + 1])));
}

} // namespace Orvo::Infrastructure::IndexBytes
