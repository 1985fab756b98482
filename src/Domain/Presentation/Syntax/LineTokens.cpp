/*
 * Builds both sides of a diff's spans over the same shared lists and compares sides by content.
 */
#include "Domain/Presentation/Syntax/LineTokens.h"

namespace Orvo::Domain {

// Ends of 2, 3, 3, 3 shrink to 2, 3; at() gives an empty span past the list's end.
std::pair<LineTokens, LineTokens> LineTokens::sides(SyntaxTokens tokens, QList<int> ends, qsizetype lines)
{
    // Lines at the end without spans need no entries.
    while (!ends.isEmpty() && ends.last() == (ends.size() > 1 ? ends.at(ends.size() - 2) : 0))
        ends.removeLast();
    ends.squeeze();
    tokens.squeeze();
    LineTokens old;
    old.m_tokens = std::move(tokens);
    old.m_ends = std::move(ends);
    old.m_lines = lines;
    LineTokens added = old;
    added.m_side = 1;
    return { std::move(old), std::move(added) };
}

bool LineTokens::operator==(const LineTokens& other) const
{
    if (m_lines != other.m_lines)
        return false;
    // Shared storage settles equality early; otherwise the lines are compared one by one.
    if (m_side == other.m_side && m_tokens.constData() == other.m_tokens.constData() && m_ends == other.m_ends)
        return true;
    for (qsizetype line = 0; line < m_lines; ++line) {
        if (at(line) != other.at(line))
            return false;
    }
    return true;
}

} // namespace Orvo::Domain
