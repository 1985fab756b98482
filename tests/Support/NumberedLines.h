#pragma once

#include <QByteArray>

namespace Orvo::Tests {

// "line 1\nline 2\n…" up to `count` lines, each ended by a line feed.
inline QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int line = 1; line <= count; ++line)
        bytes += "line " + QByteArray::number(line) + "\n";
    return bytes;
}

} // namespace Orvo::Tests
