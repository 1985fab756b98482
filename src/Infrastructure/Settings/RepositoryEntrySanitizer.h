#pragma once

#include "Domain/Catalog/RepositoryEntry.h"

#include <QList>

namespace Orvo::Infrastructure::RepositoryEntrySanitizer {

inline constexpr qsizetype maximumEntries = 500;
inline constexpr qsizetype longestPath = 4096;
inline constexpr qsizetype longestRemoteUrl = 2048;
inline constexpr qsizetype longestBranch = 512;

// The repository list cleaned: entries whose path is blank, over 4,096 characters or holds a control character
// dropped; a blank name replaced by the folder's name and names trimmed; a blank or over-long remote address or
// branch cleared; later entries of a folder already listed dropped (paths compared ordinally, a trailing "/"
// ignored); at most the first 500 kept.
QList<Domain::RepositoryEntry> sanitize(const QList<Domain::RepositoryEntry>& entries);

} // namespace Orvo::Infrastructure::RepositoryEntrySanitizer
