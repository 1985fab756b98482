#pragma once

#include "Domain/Paths/GitPath.h"

#include <QString>

namespace Orvo::Domain {

// Where a repository file lives on the local file system.
namespace WorkingFile {
// The full, normalised local path of the root folder (resolved against the current folder when relative) joined
// with the path's display text.
QString pathIn(const QString& root, const GitPath& path);
} // namespace WorkingFile

} // namespace Orvo::Domain
