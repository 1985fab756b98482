#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"

#include <QByteArray>

namespace Orvo::Tests {

// A repository path made of the given bytes.
inline Domain::GitPath path(const char* bytes)
{
    return Domain::GitPath(QByteArray(bytes));
}

inline Domain::GitPath path(const QByteArray& bytes)
{
    return Domain::GitPath(bytes);
}

// A status row with the index and working-tree letters of git's short status ('.' for none).
inline Domain::FileStatus row(const char* bytes, char16_t index, char16_t worktree)
{
    return Domain::FileStatus { .path = path(bytes), .index = QChar(index), .worktree = QChar(worktree) };
}

} // namespace Orvo::Tests
