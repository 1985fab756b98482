/*
 * Checks how one flat list of syntax spans is shared out to the old and new side of each diff
 * line. The sides function takes the spans, a list of running end positions and a line count, and
 * returns one view per side. The tests read those views line by line, then check that equality
 * depends on what the lines contain and not on how the lists were written.
 */
#include "Domain/Presentation/Syntax/LineTokens.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orvo::Domain;

namespace {

// The start alone tells these spans apart, so a span that lands on the wrong line or side is
// noticed.
SyntaxToken span(int start)
{
    return SyntaxToken { .start = start, .length = 1, .kind = SyntaxKind::Number };
}

TEST(LineTokensTest, EachLineReadsItsOwnSpansOnEachSide)
{
    // Line 0: old {0}, new {1, 2}; line 1: nothing; line 2: new {3}; lines 3 and 4: no entries.
    const SyntaxTokens spans { span(0), span(1), span(2), span(3) };
    const auto [old, added] = LineTokens::sides(spans, { 1, 3, 3, 3, 3, 4, 4, 4 }, 5);
    ASSERT_EQ(old.size(), 5);
    ASSERT_EQ(added.size(), 5);

    // The inner index is the side: 0 for old, 1 for new.
    const QList<QList<SyntaxTokens>> expected {
        { { span(0) }, { span(1), span(2) } },
        { {}, {} },
        { {}, { span(3) } },
        { {}, {} },
        { {}, {} },
    };
    for (qsizetype line = 0; line < 5; ++line) {
        const TokenSpan oldSide = old.at(line);
        const TokenSpan newSide = added.at(line);
        EXPECT_TRUE(std::equal(oldSide.begin(), oldSide.end(), expected[line][0].begin(), expected[line][0].end()))
            << line;
        EXPECT_TRUE(std::equal(newSide.begin(), newSide.end(), expected[line][1].begin(), expected[line][1].end()))
            << line;
        EXPECT_EQ(oldSide.isEmpty(), expected[line][0].isEmpty());
        EXPECT_EQ(newSide.size(), expected[line][1].size());
    }
    EXPECT_EQ(added.at(0).first(), span(1));
    EXPECT_EQ(added.at(0).last(), span(2));
    EXPECT_EQ(std::count_if(old.begin(), old.end(), [](const TokenSpan& side) { return !side.isEmpty(); }), 1);
    EXPECT_NE(old, added);
}

TEST(LineTokensTest, EqualWhenEveryLineHasTheSameSpans)
{
    const SyntaxTokens spans { span(0), span(1) };
    // The same spans, with and without the entries of the uncoloured lines at the end.
    const auto [old, added] = LineTokens::sides(spans, { 1, 2 }, 3);
    const auto [longOld, longAdded] = LineTokens::sides(spans, { 1, 2, 2, 2, 2, 2 }, 3);
    EXPECT_EQ(old, longOld);
    EXPECT_EQ(added, longAdded);
    // Another list with equal spans.
    const auto [copyOld, copyAdded] = LineTokens::sides(SyntaxTokens { span(0), span(1) }, { 1, 2 }, 3);
    // Equality looks at the spans themselves, so a separately built list with equal spans matches.
    EXPECT_EQ(old, copyOld);
    // Another line count, or another span.
    EXPECT_NE(old, LineTokens::sides(spans, { 1, 2 }, 4).first);
    EXPECT_NE(added, LineTokens::sides(SyntaxTokens { span(0), span(5) }, { 1, 2 }, 3).second);
    // Without spans every line is empty.
    const LineTokens none = LineTokens::sides({}, {}, 2).first;
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const TokenSpan& side) { return side.isEmpty(); }));
    EXPECT_EQ(none, LineTokens::sides({}, { 0, 0, 0 }, 2).first);
}

} // namespace
