#include "Domain/Diff/DiffBlocks.h"

#include <algorithm>

namespace Orvo::Domain::DiffBlocks {

std::optional<Block> at(const DisplayLines& lines, int row)
{
    if (row < 0 || row >= lines.size() || !lines.at(row).isChange())
        return std::nullopt;
    int start = row;
    while (start > 0 && lines.at(start - 1).isChange())
        --start;
    int end = row;
    while (end + 1 < lines.size() && lines.at(end + 1).isChange())
        ++end;
    return Block { .start = start, .end = end };
}

bool isWhole(const DisplayLines& lines, const QList<int>& rows)
{
    if (rows.isEmpty())
        return false;
    const std::optional<Block> block = at(lines, rows.first());
    if (!block || rows.size() != block->end - block->start + 1)
        return false;
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype index = 0; index < sorted.size(); ++index) {
        if (sorted.at(index) != block->start + index)
            return false;
    }
    return true;
}

} // namespace Orvo::Domain::DiffBlocks
