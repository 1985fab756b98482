/*
 * Filters and sorts one section's rows, then compares two such lists from their ends to produce
 * edits. The comparison is a merge of sorted lists, so both must follow the byte order that
 * ordered() uses.
 */
#include "Domain/Status/StatusDelta.h"

#include <algorithm>

namespace Orvo::Domain {

QList<FileStatus> StatusDelta::ordered(const QList<FileStatus>& rows, bool staged)
{
    QList<FileStatus> result;
    for (const FileStatus& row : rows) {
        if (staged ? row.isStaged() : row.isWorkingTreeChange())
            result.append(row);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const FileStatus& left, const FileStatus& right) { return GitPath::byteOrderLess(left.path, right.path); });
    return result;
}

QList<StatusDelta::Edit> StatusDelta::plan(const QList<FileStatus>& shown, const QList<FileStatus>& next)
{
    QList<Edit> edits;
    // Going backwards keeps the indexes valid: an edit shifts only rows behind it, which are
    // already done.
    auto a = static_cast<int>(shown.size()) - 1;
    auto b = static_cast<int>(next.size()) - 1;
    while (a >= 0 || b >= 0) {
        // Positive removes the shown row, negative inserts the next one, zero pairs them. From [a,
        // c] to [b, c], c pairs without an edit, b is inserted at 1, then a is removed at 0.
        int order;
        if (a < 0)
            order = -1;
        else if (b < 0)
            order = 1;
        else {
            const auto compared = GitPath::byteOrder(shown[a].path, next[b].path);
            order = compared < 0 ? -1 : (compared > 0 ? 1 : 0);
        }
        if (order > 0) {
            edits.append({ a, std::nullopt, false });
            --a;
        } else if (order < 0) {
            edits.append({ a + 1, next[b], false });
            --b;
        } else {
            if (!shown[a].hasSameChange(next[b]))
                edits.append({ a, next[b], true });
            --a;
            --b;
        }
    }
    return edits;
}

} // namespace Orvo::Domain
