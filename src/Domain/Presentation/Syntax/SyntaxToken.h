#pragma once

#include <QList>
#include <QtGlobal>

namespace Orvo::Domain {

// What a coloured span of a line is.
enum class SyntaxKind : quint8 {
    Keyword = 0,
    String = 1,
    Comment = 2,
    Number = 3,
    Type = 4,
    Method = 5,
    Member = 6,
    Tag = 7,
};

// One coloured span of a line, in UTF-16 code units of the line's text.
struct SyntaxToken {
    int start = 0;
    int length = 0;
    SyntaxKind kind = SyntaxKind::Keyword;

    bool operator==(const SyntaxToken& other) const = default;
};

// The spans of one line, in increasing start order and without overlaps. An empty list allocates nothing,
// so uncoloured rows share one.
using SyntaxTokens = QList<SyntaxToken>;

// Appends the span of a line from `start` up to `end`, unless it is empty.
inline void appendToken(SyntaxTokens& tokens, qsizetype start, qsizetype end, SyntaxKind kind)
{
    if (end > start)
        tokens.append(
            SyntaxToken { .start = static_cast<int>(start), .length = static_cast<int>(end - start), .kind = kind });
}

} // namespace Orvo::Domain
