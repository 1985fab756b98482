/*
 * Picks the entry to keep selected by trying the candidates in order of priority and returning at
 * the first hit.
 */
#include "Domain/Merge/ConflictFocus.h"

namespace Orvo::Domain::ConflictFocus {

std::pair<std::optional<MergeConflict>, std::optional<MergeResolved>> select(
    const MergeFiles& files, const std::optional<GitPath>& conflict, const std::optional<GitPath>& resolved)
{
    if (resolved) {
        for (const MergeResolved& entry : files.resolved) {
            if (entry.path.isSame(*resolved))
                return { std::nullopt, entry };
        }
    }
    if (!files.conflicts.isEmpty()) {
        // The resolved path is looked for among the conflicts only when no conflict path was
        // given; a path that is no longer listed falls through to the first conflict.
        const std::optional<GitPath>& wanted = conflict ? conflict : resolved;
        if (wanted) {
            for (const MergeConflict& entry : files.conflicts) {
                if (entry.file.path.isSame(*wanted))
                    return { entry, std::nullopt };
            }
        }
        return { files.conflicts.first(), std::nullopt };
    }
    for (const MergeResolved& entry : files.resolved) {
        if (entry.hasMarkers)
            return { std::nullopt, entry };
    }
    return { std::nullopt, std::nullopt };
}

} // namespace Orvo::Domain::ConflictFocus
