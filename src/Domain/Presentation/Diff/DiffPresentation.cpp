#include "Domain/Presentation/Diff/DiffPresentation.h"

#include <algorithm>

namespace Orvo::Domain {

const DiffPresentation& DiffPresentation::empty()
{
    static const DiffPresentation presentation;
    return presentation;
}

int DiffPresentation::toSplit(int line) const
{
    if (line < 0 || lines.isEmpty() || unifiedToSplit.isEmpty())
        return -1;
    // An index past the end means the last line.
    return unifiedToSplit.at(std::min<qsizetype>(line, unifiedToSplit.size() - 1));
}

int DiffPresentation::toUnified(int row) const
{
    if (row < 0 || splitRows.isEmpty())
        return -1;
    const DiffPair& pair = splitRows.at(std::min<qsizetype>(row, splitRows.size() - 1));
    return pair.left != -1 ? pair.left : pair.right;
}

int DiffPresentation::indexOf(const PatchLine& line, int hint) const
{
    const qsizetype count = lines.size();
    if (count == 0)
        return -1;
    // With ten lines and hint 5 the search visits 5, 6, 4, 7, 3, 8, 2, 9, 1, 0.
    const qsizetype start = std::clamp<qsizetype>(hint, 0, count - 1);
    for (qsizetype distance = 0; distance < count; ++distance) {
        const qsizetype after = start + distance;
        if (after < count && lines.at(after) == line)
            return static_cast<int>(after);
        const qsizetype before = start - distance;
        if (distance > 0 && before >= 0 && lines.at(before) == line)
            return static_cast<int>(before);
    }
    return -1;
}

} // namespace Orvo::Domain
