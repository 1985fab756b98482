#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"

#include <QByteArray>
#include <QChar>

namespace Orvo::Tests {

// A path from the bytes git writes for it.
inline Domain::GitPath pathOf(const char* bytes)
{
    return Domain::GitPath(QByteArray(bytes));
}

inline Domain::GitPath pathOf(const QByteArray& bytes)
{
    return Domain::GitPath(bytes);
}

// The status row of the path `bytes` with the given index and working tree letters ('.' for none).
inline Domain::FileStatus statusRow(const char* bytes, char16_t index, char16_t worktree)
{
    return Domain::FileStatus { .path = pathOf(bytes), .index = QChar(index), .worktree = QChar(worktree) };
}

} // namespace Orvo::Tests
