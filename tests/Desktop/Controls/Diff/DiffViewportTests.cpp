// The diff view's arithmetic: rows against display lines, gutters, the hunk buttons' place, navigation keys, the
// horizontal range, anchors across layouts and re-reads, the text window of long lines and the rows' items.

#include "Desktop/Controls/Diff/DiffRowItems.h"
#include "Desktop/Controls/Diff/DiffTextWindow.h"
#include "Desktop/Controls/Diff/DiffViewport.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Support/DiffLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::DiffAnchor;
using Desktop::DiffRowData;
using Desktop::DiffRowItems;
using Desktop::DiffTextWindow;
using Desktop::DiffViewport;
using Domain::DiffPresentation;
using Domain::PatchLine;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A presentation built as the reader builds one, from a diff of two hunks: a replaced line beside context, then a
// removed line whose split row pairs with nothing, then two added lines.
DiffPresentation fixture(const QString& path = u"notes.txt"_s)
{
    Domain::FileDiff diff;
    diff.lines = diffLines({ u"diff --git a/notes.txt b/notes.txt"_s, u"@@ -1,3 +1,3 @@"_s, u" one"_s, u"-two"_s,
        u"+TWO"_s, u" three"_s, u"@@ -120,3 +120,4 @@"_s, u" a"_s, u"-b"_s, u" c"_s, u"+d"_s, u"+e"_s });
    DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, path);
    presentation.source = Domain::DiffSource { .path = path, .version = u"working"_s };
    return presentation;
}

// The display line whose text is the given one.
int lineOf(const DiffPresentation& presentation, const QString& text)
{
    for (qsizetype index = 0; index < presentation.lines.size(); ++index)
        if (presentation.lines.at(index).text == text)
            return static_cast<int>(index);
    return -1;
}

TEST(DiffViewport, GuttersHoldOneNumberInSplitAndTwoInUnified)
{
    DiffPresentation presentation = fixture();
    presentation.numberDigits = 3;
    EXPECT_EQ(DiffViewport(presentation, true).gutterWidth(), 29);
    EXPECT_EQ(DiffViewport(presentation, false).gutterWidth(), 58);
}

TEST(DiffViewport, RowsMapToDisplayLinesInBothLayouts)
{
    const DiffPresentation presentation = fixture();
    const DiffViewport unified(presentation, false);
    const DiffViewport split(presentation, true);
    EXPECT_EQ(unified.rowCount(), presentation.lines.size());
    EXPECT_EQ(split.rowCount(), presentation.splitRows.size());
    EXPECT_EQ(unified.toSource(unified.rowCount()), -1);
    EXPECT_EQ(split.toSource(split.rowCount()), -1);
    EXPECT_EQ(unified.toSource(-1), -1);
    EXPECT_EQ(DiffViewport(DiffPresentation::empty(), false).toSource(0), -1);
    EXPECT_EQ(DiffViewport(DiffPresentation::empty(), true).toSource(0), -1);
    EXPECT_EQ(DiffViewport(DiffPresentation::empty(), true).toRow(0), -1);
    // Every line's row shows it, and a row whose old side is empty maps to its new line.
    for (int line = 0; line < presentation.lines.size(); ++line) {
        EXPECT_EQ(unified.toRow(line), line);
        const Domain::DiffPair pair = presentation.splitRows.at(split.toRow(line));
        EXPECT_TRUE(pair.left == line || pair.right == line) << line;
    }
    bool sawRightOnly = false;
    for (int row = 0; row < split.rowCount(); ++row) {
        const Domain::DiffPair pair = presentation.splitRows.at(row);
        if (pair.left == -1) {
            sawRightOnly = true;
            EXPECT_EQ(split.toSource(row), pair.right);
        }
    }
    EXPECT_TRUE(sawRightOnly);
}

TEST(DiffViewport, ChangesInKeepOnlyAddedAndRemovedLines)
{
    const DiffPresentation presentation = fixture();
    const DiffViewport unified(presentation, false);
    const DiffViewport split(presentation, true);
    const int removed = lineOf(presentation, u"-two"_s);
    const int added = lineOf(presentation, u"+TWO"_s);
    const int context = lineOf(presentation, u" one"_s);
    const int header = lineOf(presentation, u"@@ -1,3 +1,3 @@"_s);
    // A split row pairing the removed and the added line yields both; context and header rows yield nothing.
    EXPECT_EQ(split.changesIn({ split.toRow(removed) }), (QList<int> { removed, added }));
    EXPECT_EQ(split.changesIn({ split.toRow(context) }), QList<int> {});
    EXPECT_EQ(unified.changesIn({ header, context }), QList<int> {});
    EXPECT_EQ(unified.changesIn({ added, removed, added, 9999, -4 }), (QList<int> { removed, added }));
}

struct ActionTopCase {
    const char* name;
    int firstRow;
    int lastRow;
    double offset;
    double height;
    std::optional<double> top;
};

void PrintTo(const ActionTopCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class ActionTop : public ::testing::TestWithParam<ActionTopCase> { };

TEST_P(ActionTop, PlacesTheButtonsOnlyWhileTheBlockIsInView)
{
    // A unified viewport of many lines: rows are display lines.
    QList<PatchLine> lines;
    for (int number = 1; number <= 200; ++number)
        lines.append(PatchLine { .kind = u'+', .text = u"+x"_s, .newNumber = number });
    DiffPresentation presentation;
    presentation.lines = lines;
    const DiffViewport viewport(presentation, false);
    const ActionTopCase& tested = GetParam();
    EXPECT_EQ(viewport.actionTop(tested.firstRow, tested.lastRow, tested.offset, tested.height), tested.top);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ActionTop,
    ::testing::Values(ActionTopCase { "EndingExactlyAtTheTopEdge", 0, 1, 44, 300, std::nullopt },
        ActionTopCase { "StartingTenPixelsAbove", 2, 4, 54, 300, 0.0 },
        ActionTopCase { "StartingExactlyAtTheBottomEdge", 10, 12, 0, 220, std::nullopt },
        ActionTopCase { "InsideTheView", 10, 12, 100, 400, 120.0 },
        ActionTopCase { "GivenLastFirst", 12, 10, 100, 400, 120.0 },
        ActionTopCase { "NotANumberOffsetCountsAsTheTop", 1, 1, nan, 300, 22.0 },
        ActionTopCase { "NoHeight", 0, 0, 0, 0, std::nullopt },
        ActionTopCase { "NotANumberHeight", 0, 0, 0, nan, std::nullopt }));

TEST(DiffViewport, KeysMoveBySteppingPagingOrJumping)
{
    struct KeyCase {
        int key;
        std::optional<int> target;
    };
    const KeyCase cases[]
        = { { Qt::Key_PageUp, 10 - 7 }, { Qt::Key_PageDown, 10 + 7 }, { Qt::Key_End, 49 }, { Qt::Key_Home, 0 },
              { Qt::Key_Up, 9 }, { Qt::Key_Down, 11 }, { Qt::Key_Left, std::nullopt }, { Qt::Key_A, std::nullopt } };
    for (const KeyCase& tested : cases)
        EXPECT_EQ(DiffViewport::keyTarget(tested.key, 10, 50, 7), tested.target) << tested.key;
    // Not clamped: the view clamps.
    EXPECT_EQ(DiffViewport::keyTarget(Qt::Key_Up, 0, 50, 7), -1);
}

TEST(DiffViewport, HorizontalRangeFollowsTheNarrowerSide)
{
    DiffPresentation presentation = fixture();
    presentation.numberDigits = 3;
    presentation.maxColumns = 300;
    const DiffViewport unified(presentation, false);
    const DiffViewport split(presentation, true);
    // Row width 0: the view's width less 16.
    const DiffViewport::Range fromView = unified.horizontalRange(0, 816, 0.5, 7);
    EXPECT_EQ(fromView.viewportSize, 800 - 58 - 6);
    EXPECT_EQ(fromView.maximum, 300 * 7 + 24 - (800 - 58 - 6));
    // A ratio of 0.8: the right side's 20 % decides.
    const DiffViewport::Range narrow = split.horizontalRange(1005, 0, 0.8, 7);
    EXPECT_DOUBLE_EQ(narrow.viewportSize, 1000 * 0.2 - 29 - 6);
    EXPECT_DOUBLE_EQ(split.horizontalRange(1005, 0, 0.2, 7).viewportSize, narrow.viewportSize);
    // A presentation whose longest line fits has nothing to scroll.
    presentation.maxColumns = 10;
    EXPECT_EQ(DiffViewport(presentation, false).horizontalRange(1000, 0, 0.5, 7).maximum, 0);
    // Unusable measures never give a negative or non-finite range.
    for (const double bad : { nan, infinity, -infinity, -5.0, 0.0 }) {
        for (const DiffViewport& viewport : { unified, split }) {
            const DiffViewport::Range range = viewport.horizontalRange(bad, bad, bad, bad);
            EXPECT_TRUE(std::isfinite(range.viewportSize) && range.viewportSize >= 1) << bad;
            EXPECT_TRUE(std::isfinite(range.maximum) && range.maximum >= 0) << bad;
        }
    }
}

TEST(DiffAnchor, KeepsTheTopLineAndItsFractionAcrossLayouts)
{
    Domain::FileDiff diff;
    diff.lines = diffLines({ u"@@ -1,4 +1,4 @@"_s, u" a"_s, u"-b"_s, u"+B"_s, u"+C"_s, u" d"_s });
    const DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, u"a.txt"_s);
    const DiffViewport unified(presentation, false);
    const DiffViewport split(presentation, true);
    // Offset 45.5 in unified layout: the line of row 2, 1.5 pixels in.
    const std::optional<DiffAnchor> anchor = DiffAnchor::capture(unified, 45.5, 3);
    ASSERT_TRUE(anchor.has_value());
    EXPECT_EQ(anchor->topIndex, 2);
    EXPECT_EQ(anchor->top, presentation.lines.at(2));
    EXPECT_DOUBLE_EQ(anchor->fraction, 1.5);
    EXPECT_EQ(anchor->selected, presentation.lines.at(3));
    EXPECT_EQ(anchor->selectedIndex, 3);
    const DiffAnchor::Place inSplit = anchor->locate(split);
    EXPECT_DOUBLE_EQ(inSplit.offset, presentation.toSplit(2) * 22 + 1.5);
    EXPECT_EQ(inSplit.selected, 3);
    // Capturing with no rows gives no anchor, nor does a top row past the lines.
    EXPECT_FALSE(DiffAnchor::capture(DiffViewport(DiffPresentation::empty(), false), 0, -1).has_value());
    EXPECT_FALSE(DiffAnchor::capture(unified, 22.0 * 500, -1).has_value());
    // Unusable offsets count as the top; a selection outside the lines is kept as an index only.
    for (const double bad : { nan, -infinity, -30.0 }) {
        const std::optional<DiffAnchor> top = DiffAnchor::capture(unified, bad, 99);
        ASSERT_TRUE(top.has_value()) << bad;
        EXPECT_EQ(top->topIndex, 0);
        EXPECT_EQ(top->fraction, 0);
        EXPECT_FALSE(top->selected.has_value());
        EXPECT_EQ(top->selectedIndex, 99);
    }
    EXPECT_FALSE(DiffAnchor::capture(unified, infinity, -1).has_value());
}

TEST(DiffAnchor, IsLostWhenLinesWereInsertedAboveIt)
{
    Domain::FileDiff before;
    before.lines = diffLines({ u"@@ -10,3 +10,3 @@"_s, u" a"_s, u"-b"_s, u"+B"_s, u" c"_s });
    Domain::FileDiff after;
    after.lines = diffLines({ u"@@ -10,3 +12,3 @@"_s, u" a"_s, u"-b"_s, u"+B"_s, u" c"_s });
    const DiffViewport old(Domain::DiffPresentationBuilder::build(before, u"a.txt"_s), false);
    const DiffViewport moved(Domain::DiffPresentationBuilder::build(after, u"a.txt"_s), false);
    const std::optional<DiffAnchor> anchor = DiffAnchor::capture(old, 22 * 2 + 7, -1);
    ASSERT_TRUE(anchor.has_value());
    EXPECT_EQ(anchor->locate(moved), (DiffAnchor::Place { .offset = 0, .selected = -1 }));
    EXPECT_EQ(anchor->locate(old).offset, 22 * 2 + 7);
    EXPECT_EQ(anchor->locate(DiffViewport(DiffPresentation::empty(), true)), DiffAnchor::Place {});
}

struct WindowCase {
    const char* name;
    QString text;
    double offset;
    double textWidth;
    int start;
    int length;
};

void PrintTo(const WindowCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class TextWindow : public ::testing::TestWithParam<WindowCase> { };

// With cells of 10 pixels: the start is two columns left of the offset, the length what fits plus 8.
TEST_P(TextWindow, CoversTheVisibleColumnsWithoutCuttingAPair)
{
    const WindowCase& tested = GetParam();
    const DiffTextWindow window = DiffTextWindow::over(tested.text, tested.offset, tested.textWidth, 10);
    EXPECT_EQ(window.start, tested.start);
    EXPECT_EQ(window.length, tested.length);
    EXPECT_GE(window.length, 0);
    EXPECT_LE(window.end(), window.text.size());
}

const QString emoji = u"\U0001F600"_s;

INSTANTIATE_TEST_SUITE_P(Lines, TextWindow,
    ::testing::Values(WindowCase { "AtTheStart", QString(100, u'x'), 0, 200, 0, 28 },
        WindowCase { "ScrolledTwoColumnsBefore", QString(100, u'x'), 100, 200, 8, 28 },
        WindowCase { "ZeroWidthStillHoldsEight", QString(100, u'x'), 0, 0, 0, 8 },
        WindowCase { "NegativeWidthHoldsEight", QString(100, u'x'), 0, -50, 0, 8 },
        WindowCase { "NotANumberWidthHoldsEight", QString(100, u'x'), 0, nan, 0, 8 },
        WindowCase { "AtMostATousandAndTwentyFour", QString(5000, u'x'), 0, 1e9, 0, 1024 },
        WindowCase { "ShorterThanTheOffsetIsEmpty", u"+short"_s, 1000, 200, 6, 0 },
        WindowCase { "NotANumberOffsetIsTheStart", QString(20, u'x'), nan, 0, 0, 8 },
        WindowCase { "HugeOffsetIsTheEnd", QString(20, u'x'), 1e300, 0, 20, 0 },
        WindowCase { "EmptyText", QString(), 50, 100, 0, 0 },
        // Offset 40: target column 2, which falls on the emoji's low half: the window starts on its high half.
        WindowCase { "StartOnALowSurrogateStepsBack", u"x"_s + emoji + u"yyyyyyyyyyyy"_s, 40, 0, 1, 8 },
        // Eight units whose last would be the high half of a pair end one earlier.
        WindowCase { "EndOnAHighSurrogateStepsBack", u"xxxxxxx"_s + emoji + u"yy"_s, 0, 0, 0, 7 },
        WindowCase { "LoneLowSurrogateAtTheStart", QString(QChar(0xDC00)) + u"abc"_s, 0, 0, 0, 4 },
        WindowCase { "WideCharactersCountTwoColumns", u"漢字漢字漢字漢字漢字"_s, 60, 0, 2, 8 }));

TEST(DiffTextWindow, AKeptWalkFindsTheSameWindowAsAFreshOne)
{
    // Wide characters and surrogate pairs among narrow ones, scrolled back and forth.
    QString text;
    for (int index = 0; index < 400; ++index)
        text += index % 7 == 0 ? u"漢"_s : index % 11 == 0 ? emoji : u"a"_s;
    DiffTextWindow::Walk walk;
    for (const double offset : { 0.0, 900.0, 35.0, 2000.0, 2010.0, 1990.0, 40.0, 1e9, 0.0, nan, 560.0 }) {
        const DiffTextWindow fresh = DiffTextWindow::over(text, offset, 120, 10);
        const DiffTextWindow kept = DiffTextWindow::over(text, offset, 120, 10, &walk);
        EXPECT_EQ(kept, fresh) << offset;
        EXPECT_EQ(walk.start, fresh.start) << offset;
        EXPECT_EQ(walk.columns, Domain::FileDiffText::columns(QStringView(text).left(fresh.start))) << offset;
    }
}

TEST(DiffTextWindow, ShowsTabsCarriageReturnsAndNotesOfTheLine)
{
    const PatchLine line {
        .kind = u'+', .text = u"+\ta\rb"_s, .newNumber = 1, .hasCarriageReturn = true, .noNewline = true
    };
    const DiffTextWindow window = DiffTextWindow::create(line, 0, 1000, 10, true);
    EXPECT_EQ(window.text, u"+→   a\u240Db  · CRLF  · No newline at end of file"_s);
    EXPECT_EQ(window.start, 0);
    EXPECT_EQ(window.length, window.text.size());
    EXPECT_EQ(DiffTextWindow::create(line, 0, 1000, 10, false).text, u"+→   a\u240Db  · No newline at end of file"_s);
}

TEST(DiffTextWindow, MovesTokensOverTabsAndCutsThemToTheWindow)
{
    using Domain::SyntaxKind;
    using Domain::SyntaxToken;
    const QString raw = u"+\tint x = 1;"_s;
    const QList<SyntaxToken> tokens = { { .start = 2, .length = 3, .kind = SyntaxKind::Keyword },
        { .start = 10, .length = 1, .kind = SyntaxKind::Number } };
    const Domain::TokenSpan span(tokens.constData(), tokens.size());
    // Whole line in the window: the tab before "int" shifts it three to the right.
    const DiffTextWindow whole { .text = u"+→   int x = 1;"_s, .start = 0, .length = 15 };
    EXPECT_EQ(whole.visibleTokens(raw, span),
        (QList<SyntaxToken> { { .start = 5, .length = 3, .kind = SyntaxKind::Keyword },
            { .start = 13, .length = 1, .kind = SyntaxKind::Number } }));
    // A window from 6 for 4 characters: "int" is cut to "nt", the number begins beyond it and ends the runs.
    const DiffTextWindow cut { .text = whole.text, .start = 6, .length = 4 };
    EXPECT_EQ(cut.visibleTokens(raw, span),
        (QList<SyntaxToken> { { .start = 0, .length = 2, .kind = SyntaxKind::Keyword } }));
    // Tokens past the raw text or with negative measures are dropped, never read out of bounds.
    const QList<SyntaxToken> bad = { { .start = -3, .length = 2, .kind = SyntaxKind::Keyword },
        { .start = 400, .length = 9, .kind = SyntaxKind::Tag }, { .start = 1, .length = -1, .kind = SyntaxKind::Tag } };
    EXPECT_TRUE(whole.visibleTokens(raw, Domain::TokenSpan(bad.constData(), bad.size())).isEmpty());
}

// A hidden mark widens the shown text by its escape: the tokens after it move with it, and the escape's own span is
// cut to the window like a token.
TEST(DiffTextWindow, MovesTokensOverEscapedMarksAndCutsTheEscapesToTheWindow)
{
    using Domain::SyntaxKind;
    using Domain::SyntaxToken;
    const QString raw = u"+a\u202Eint"_s;
    const QList<SyntaxToken> tokens = { { .start = 3, .length = 3, .kind = SyntaxKind::Keyword } };
    const Domain::TokenSpan span(tokens.constData(), tokens.size());
    const DiffTextWindow whole
        = DiffTextWindow::create(PatchLine { .kind = u'+', .text = raw, .newNumber = 1 }, 0, 1000, 10, false);
    EXPECT_EQ(whole.text, u"+a\\u202Eint"_s);
    EXPECT_EQ(whole.visibleTokens(raw, span),
        (QList<SyntaxToken> { { .start = 8, .length = 3, .kind = SyntaxKind::Keyword } }));
    EXPECT_EQ(whole.visibleEscapes(raw), (QList<SyntaxToken> { { .start = 2, .length = 6 } }));
    const DiffTextWindow cut { .text = whole.text, .start = 5, .length = 4 };
    EXPECT_EQ(cut.visibleEscapes(raw), (QList<SyntaxToken> { { .start = 0, .length = 3 } }));
    EXPECT_EQ(cut.visibleTokens(raw, span),
        (QList<SyntaxToken> { { .start = 3, .length = 1, .kind = SyntaxKind::Keyword } }));
}

TEST(DiffRowData, NumbersPadBothSidesInUnifiedRows)
{
    const PatchLine context { .kind = u' ', .text = u" x"_s, .oldNumber = 7, .newNumber = 120 };
    const PatchLine added { .kind = u'+', .text = u"+x"_s, .newNumber = 9 };
    EXPECT_EQ(DiffRowData::numbers(context, true, false, 3), u"  7 120"_s);
    EXPECT_EQ(DiffRowData::numbers(added, true, false, 3), u"      9"_s);
    EXPECT_EQ(DiffRowData::numbers(added, false, false, 3), u"      9"_s);
    EXPECT_EQ(DiffRowData::numbers(context, false, true, 3), u"7"_s);
    EXPECT_EQ(DiffRowData::numbers(context, true, true, 3), u"120"_s);
    EXPECT_EQ(DiffRowData::numbers(added, false, true, 3), QString());
    EXPECT_EQ(DiffRowData::numbers(context, true, false, -2), u"7 120"_s);
}

TEST(DiffRowItems, HoldNoItemsAndKnowOnlyTheirOwnShowing)
{
    const DiffRowItems items(7, 100000, true);
    EXPECT_EQ(items.rowCount(), 100000);
    EXPECT_EQ(items.at(99999), (DiffRowData { .identity = 7, .index = 99999, .split = true }));
    EXPECT_EQ(items.indexOf(items.at(42)), 42);
    EXPECT_EQ(items.indexOf(DiffRowData { .identity = 8, .index = 42, .split = true }), -1);
    EXPECT_EQ(items.indexOf(DiffRowData { .identity = 7, .index = 42, .split = false }), -1);
    EXPECT_FALSE(items.contains(DiffRowData { .identity = 6, .index = 1, .split = true }));
    EXPECT_EQ(items.data(items.index(3), DiffRowItems::RowRole).toInt(), 3);
    EXPECT_FALSE(items.data(items.index(100000), DiffRowItems::RowRole).isValid());
    EXPECT_EQ(DiffRowItems(1, -5, false).rowCount(), 0);
}

} // namespace
} // namespace Orvo::Tests
