/*
 * Checks how text with Git conflict markers is parsed into lines and blocks, how one block is
 * replaced by a chosen side, and how the result is cut into parts for display. Most tests build a
 * text from the marker constants, pass it through parsed(), and compare blocks(), take() or
 * parts() with hand-counted values. Block positions are zero-based indexes into lines(), whereas
 * the numbers in a ConflictLine start at 1 and count lines of one side's file. A table of marker
 * texts covers what counts as a marker and when parse() refuses a document, and seeded random text
 * then checks properties that must hold for any accepted input.
 */
#include "Domain/Merge/ConflictDocument.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Seven characters each, the default size of parsed(). They carry no label and no line ending, so
// each test adds the tail it wants to examine.
const QString lt7 = QStringLiteral("<<<<<<<");
const QString gt7 = QStringLiteral(">>>>>>>");
const QString eq7 = QStringLiteral("=======");
const QString bar7 = QStringLiteral("|||||||");

// Builds a block of five lines: start marker at index 0, "a" at 1, separator at 2, "b" at 3, end
// marker at 4. A non-empty before must end with a line feed, because otherwise the start marker
// would not stand at the beginning of a line.
QString twoWay(const QString& before = {}, const QString& after = {})
{
    return before + lt7 + " ours\na\n" + eq7 + "\nb\n" + gt7 + " theirs\n" + after;
}

// Uses EXPECT because the fatal ASSERT macros only work in functions returning void. After a
// refused parse the caller goes on with a default-constructed document, so callers check blocks()
// or the size of parts() with ASSERT before they index into them.
ConflictDocument parsed(const QString& text, int size = 7)
{
    const std::optional<ConflictDocument> document = ConflictDocument::parse(text, size);
    EXPECT_TRUE(document.has_value()) << text.toStdString();
    return document.value_or(ConflictDocument());
}

TEST(ConflictDocumentTest, EmptyTextHasNoLinesAndNoBlocks)
{
    const ConflictDocument document = parsed(QString());
    EXPECT_TRUE(document.lines().isEmpty());
    EXPECT_TRUE(document.blocks().isEmpty());
}

TEST(ConflictDocumentTest, LinesKeepTheirOwnEndings)
{
    // Only a line feed ends a line. The lone carriage return stays inside "b\rc\n", the empty line
    // is kept as "\n", and the last line has no ending because the text has none.
    const ConflictDocument document = parsed(QStringLiteral("a\r\nb\rc\n\nd"));
    EXPECT_EQ(document.lines(), (QStringList { "a\r\n", "b\rc\n", "\n", "d" }));
}

TEST(ConflictDocumentTest, TwoWayBlockTakesEachSide)
{
    const ConflictDocument document = parsed(twoWay());
    // A base of -1 means that the block has no ancestor section. The check is fatal since the next
    // line reads element 0.
    ASSERT_EQ(document.blocks(),
        (QList<ConflictBlock> { ConflictBlock { .start = 0, .base = -1, .separator = 2, .end = 4 } }));
    // Without an ancestor section the first side ends right at the separator, here index 2.
    EXPECT_EQ(document.blocks()[0].mineEnd(), 2);
    EXPECT_EQ(document.take(0, ConflictChoice::Mine), "a\n");
    EXPECT_EQ(document.take(0, ConflictChoice::Theirs), "b\n");
    EXPECT_EQ(document.take(0, ConflictChoice::Both), "a\nb\n");
}

TEST(ConflictDocumentTest, AncestorSectionIsNeverTakenNorShown)
{
    // Indexes are x 0, start 1, mine 2, ancestor marker 3, old 4, separator 5, theirs 6, end 7 and
    // y 8. The line "old" must appear in neither side, even when both are taken.
    const QString text = "x\n" + lt7 + " HEAD\nmine\n" + bar7 + " base\nold\n" + eq7 + "\ntheirs\n" + gt7 + " b\ny\n";
    const ConflictDocument document = parsed(text);
    ASSERT_EQ(document.blocks(),
        (QList<ConflictBlock> { ConflictBlock { .start = 1, .base = 3, .separator = 5, .end = 7 } }));
    EXPECT_EQ(document.take(0, ConflictChoice::Both), "x\nmine\ntheirs\ny\n");
    const QList<ConflictPart> parts = document.parts();
    ASSERT_EQ(parts.size(), 3);
    // Both sides carry number 2: each side's file would read x, then its own line, then y, so one
    // line comes before in either file.
    EXPECT_EQ(parts[1].mine, (QList<ConflictLine> { ConflictLine { .number = 2, .text = "mine" } }));
    EXPECT_EQ(parts[1].theirs, (QList<ConflictLine> { ConflictLine { .number = 2, .text = "theirs" } }));
}

TEST(ConflictDocumentTest, CrLfEndingsSurviveAndAreHiddenInLines)
{
    const QString text = "top\r\n" + lt7 + " a\r\none\r\n" + eq7 + "\r\ntwo\r\n" + gt7 + " b\r\nend";
    const ConflictDocument document = parsed(text);
    ASSERT_EQ(document.blocks().size(), 1);
    // The result of take() keeps every CRLF and leaves "end" without an ending, while the parts
    // below drop the carriage return along with the line feed.
    EXPECT_EQ(document.take(0, ConflictChoice::Both), "top\r\none\r\ntwo\r\nend");
    const QList<ConflictPart> parts = document.parts();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1].mine, (QList<ConflictLine> { ConflictLine { .number = 2, .text = "one" } }));
    EXPECT_EQ(parts[2].lines, (QList<ConflictLine> { ConflictLine { .number = 3, .text = "end" } }));
}

TEST(ConflictDocumentTest, LastLineWithoutLineFeedStaysWithout)
{
    // The end marker is the last line and has no line feed, yet it still closes the block. Taking
    // a side removes the marker line and keeps the ending of "b".
    const QString text = lt7 + "\na\n" + eq7 + "\nb\n" + gt7;
    const ConflictDocument document = parsed(text);
    ASSERT_EQ(document.blocks().size(), 1);
    EXPECT_EQ(document.take(0, ConflictChoice::Theirs), "b\n");
    // Text after a block must not gain a line feed that it did not have.
    EXPECT_EQ(parsed(twoWay({}, "tail")).take(0, ConflictChoice::Mine), "a\ntail");
}

TEST(ConflictDocumentTest, TakingOneBlockLeavesTheOthersUntouched)
{
    // take() returns the whole text with just the indexed block replaced. The other block keeps
    // its markers, so the result is again a text with one conflict.
    const QString text = twoWay("p\n", "q\n") + twoWay();
    const ConflictDocument document = parsed(text);
    ASSERT_EQ(document.blocks().size(), 2);
    EXPECT_EQ(document.take(1, ConflictChoice::Theirs), twoWay("p\n", "q\n") + "b\n");
    EXPECT_EQ(document.take(0, ConflictChoice::Mine), "p\na\nq\n" + twoWay());
}

TEST(ConflictDocumentTest, BlockIndexOutsideTheBlocksIsAnArgumentError)
{
    // With one block, 0 is the sole valid index. A marker size of 0 is also an argument error and
    // throws, unlike malformed markers, for which parse() returns no value.
    const ConflictDocument document = parsed(twoWay());
    EXPECT_THROW(document.take(1, ConflictChoice::Mine), ArgumentOutOfRangeException);
    EXPECT_THROW(document.take(-1, ConflictChoice::Mine), ArgumentOutOfRangeException);
    EXPECT_THROW(ConflictDocument::parse(twoWay(), 0), ArgumentOutOfRangeException);
}

// One row of the marker table: a text, the marker size to parse it with, and the expected number
// of blocks.
struct MarkerCase {
    const char* name;
    QString text;
    int size;
    int blocks; // -1: the document is invalid
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MarkerCase. It puts the text and the size into failure output.
[[maybe_unused]] void PrintTo(const MarkerCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.text) << " with markers of " << test.size;
}

class ConflictDocumentMarkerTest : public testing::TestWithParam<MarkerCase> { };

TEST_P(ConflictDocumentMarkerTest, FindsTheBlocksOrRefusesTheDocument)
{
    const MarkerCase& c = GetParam();
    const std::optional<ConflictDocument> document = ConflictDocument::parse(c.text, c.size);
    // A refused document and one with zero blocks are different results: the first has no value at
    // all, the second is a valid text without conflicts.
    if (c.blocks < 0) {
        EXPECT_FALSE(document.has_value());
    } else {
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(document->blocks().size(), c.blocks);
    }
}

// An end marker depends on its position: before the first block it is text, before the separator
// it belongs to the first side, and after a closed block it makes the document invalid.
// "SeparatorWithBlankIsText" is invalid for a related reason: "======= " is no separator, so the
// end marker is read as first-side text and the block is still open at the end. An ancestor marker
// needs a label, so two unlabelled ones do not count as a second ancestor. A marker must have
// exactly the given size, hence nine-character markers are needed for size 9.
INSTANTIATE_TEST_SUITE_P(Markers, ConflictDocumentMarkerTest,
    testing::Values(MarkerCase { "NoMarkers", "plain\ntext\n", 7, 0 },
        MarkerCase { "StartWithTab", lt7 + "\tx\na\n" + eq7 + "\n" + gt7 + "\n", 7, 1 },
        MarkerCase { "StartAsLastLineIsOpenBlock", "a\n" + lt7, 7, -1 },
        MarkerCase { "EightLessThanIsText", "<<<<<<<< x\na\n" + eq7 + "\n" + gt7 + "\n", 7, 0 },
        MarkerCase { "LetterAfterMarkerIsText", "<<<<<<<x\n" + eq7 + "\n" + gt7 + "\n", 7, 0 },
        MarkerCase { "VerticalTabDoesNotCount", lt7 + "\vx\n", 7, 0 },
        MarkerCase { "SeparatorWithBlankIsText", lt7 + "\na\n======= \nb\n" + gt7 + "\n", 7, -1 },
        MarkerCase { "SeparatorWithCrLf", lt7 + "\r\na\r\n" + eq7 + "\r\nb\r\n" + gt7 + "\r\n", 7, 1 },
        MarkerCase { "SizeNineIgnoresSeven", twoWay(), 9, 0 },
        MarkerCase { "SizeNineFindsNine", "<<<<<<<<< a\nx\n=========\ny\n>>>>>>>>> b\n", 9, 1 },
        MarkerCase { "NestedStart", lt7 + "\n" + lt7 + "\n" + eq7 + "\n" + gt7 + "\n", 7, -1 },
        MarkerCase { "StartAfterSeparator", lt7 + "\n" + eq7 + "\n" + lt7 + "\n" + gt7 + "\n", 7, -1 },
        MarkerCase { "SecondSeparator", lt7 + "\n" + eq7 + "\n" + eq7 + "\n" + gt7 + "\n", 7, -1 },
        MarkerCase { "SecondAncestor", lt7 + "\n" + bar7 + " a\n" + bar7 + " b\n" + eq7 + "\n" + gt7 + "\n", 7, -1 },
        MarkerCase {
            "UnlabelledAncestorIsText", lt7 + "\n" + bar7 + "\n" + bar7 + "  \n" + eq7 + "\n" + gt7 + "\n", 7, 1 },
        MarkerCase { "AncestorAfterSeparatorIsText", lt7 + "\n" + eq7 + "\n" + bar7 + " a\n" + gt7 + "\n", 7, 1 },
        MarkerCase { "EndBeforeSeparatorIsMine", lt7 + "\n" + gt7 + "\n" + eq7 + "\n" + gt7 + "\n", 7, 1 },
        MarkerCase { "EndBeforeFirstBlockIsText", gt7 + "\n" + twoWay(), 7, 1 },
        MarkerCase { "EndBetweenBlocksIsInvalid", twoWay() + gt7 + "\n" + twoWay(), 7, -1 },
        MarkerCase { "EndAfterLastBlockIsInvalid", twoWay() + gt7 + "\n", 7, -1 },
        MarkerCase { "ByteOrderMarkHidesFirstMarker", QChar(0xFEFF) + twoWay(), 7, 0 },
        MarkerCase { "SeparatorOutsideBlockIsText", eq7 + "\n", 7, 0 },
        MarkerCase { "MarkerSizeOne", "< a\nx\n=\ny\n>\n", 1, 1 }),
    Orvo::Tests::CaseName());

TEST(ConflictDocumentTest, ContextPartsAroundBlocks)
{
    // Lines 0-4 before the block, two lines between two blocks, five after the last.
    const QString text = "l0\nl1\nl2\nl3\nl4\n" + twoWay() + "m0\nm1\n" + twoWay() + "t0\nt1\nt2\nt3\nt4\n";
    // The first block follows five lines and takes indexes 5 to 9, m0 and m1 are 10 and 11, and
    // the second block starts at 12.
    const ConflictDocument document = parsed(text);
    ASSERT_EQ(document.blocks(),
        (QList<ConflictBlock> { ConflictBlock { .start = 5, .base = -1, .separator = 7, .end = 9 },
            ConflictBlock { .start = 12, .base = -1, .separator = 14, .end = 16 } }));
    const QList<ConflictPart> parts = document.parts();
    ASSERT_EQ(parts.size(), 5);
    // At most three lines of leading context are kept. Of l0 to l4 the last three remain, numbered
    // 3 to 5, and gapBefore is true because l0 and l1 were left out.
    EXPECT_EQ(parts[0],
        ConflictPart::context({ ConflictLine { .number = 3, .text = "l2" }, ConflictLine { .number = 4, .text = "l3" },
                                  ConflictLine { .number = 5, .text = "l4" } },
            true));
    EXPECT_EQ(parts[1],
        (ConflictPart { .lines = {},
            .gapBefore = false,
            .block = 0,
            .title = "Conflict 1 of 2",
            .mine = QList<ConflictLine> { ConflictLine { .number = 6, .text = "a" } },
            .theirs = QList<ConflictLine> { ConflictLine { .number = 6, .text = "b" } } }));
    EXPECT_EQ(parts[2],
        ConflictPart::context(
            { ConflictLine { .number = 7, .text = "m0" }, ConflictLine { .number = 8, .text = "m1" } }, false));
    EXPECT_TRUE(parts[3].isBlock());
    EXPECT_EQ(parts[3].title, "Conflict 2 of 2");
    // Trailing context is cut to three lines as well, but gapBefore stays false: it speaks of
    // lines left out before the part, not of t3 and t4 after it.
    EXPECT_EQ(parts[4],
        ConflictPart::context(
            { ConflictLine { .number = 10, .text = "t0" }, ConflictLine { .number = 11, .text = "t1" },
                ConflictLine { .number = 12, .text = "t2" } },
            false));
    // A context part has no side at all, which differs from a side that is present but empty.
    EXPECT_FALSE(parts[4].mine.has_value());
}

// A side's lines are numbered as in that side's file, marker lines never counted: the second side of the first block
// is longer, so the second block's second side starts further on than its first.
TEST(ConflictDocumentTest, LinesAreNumberedAsTheSidesFilesWithoutMarkers)
{
    const QString text = "c1\n" + lt7 + "\nm\n" + eq7 + "\nt1\nt2\nt3\n" + gt7 + "\nc2\n" + lt7 + "\nM\n" + eq7
        + "\nT\n" + gt7 + "\nc3\n";
    const QList<ConflictPart> parts = parsed(text).parts();
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].lines, (QList<ConflictLine> { ConflictLine { .number = 1, .text = "c1" } }));
    EXPECT_EQ(parts[1].mine, (QList<ConflictLine> { ConflictLine { .number = 2, .text = "m" } }));
    EXPECT_EQ(parts[1].theirs,
        (QList<ConflictLine> { ConflictLine { .number = 2, .text = "t1" }, ConflictLine { .number = 3, .text = "t2" },
            ConflictLine { .number = 4, .text = "t3" } }));
    EXPECT_EQ(parts[2].lines, (QList<ConflictLine> { ConflictLine { .number = 3, .text = "c2" } }));
    EXPECT_EQ(parts[3].mine, (QList<ConflictLine> { ConflictLine { .number = 4, .text = "M" } }));
    EXPECT_EQ(parts[3].theirs, (QList<ConflictLine> { ConflictLine { .number = 6, .text = "T" } }));
    EXPECT_EQ(parts[4].lines, (QList<ConflictLine> { ConflictLine { .number = 5, .text = "c3" } }));
}

TEST(ConflictDocumentTest, BlockOnFirstLineHasNoLeadingContext)
{
    const QList<ConflictPart> parts = parsed(twoWay()).parts();
    // No empty context part is put in front of a block that starts the text.
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].block, 0);
    EXPECT_TRUE(parts[0].lines.isEmpty());
    EXPECT_FALSE(parts[0].gapBefore);
}

TEST(ConflictDocumentTest, LeadingContextWithoutGapWhenFewLinesPrecede)
{
    const QList<ConflictPart> parts = parsed(twoWay("a\nb\n")).parts();
    ASSERT_EQ(parts.size(), 2);
    // Two lines fit within the three lines of context, so nothing is left out and there is no gap.
    EXPECT_FALSE(parts[0].gapBefore);
    EXPECT_EQ(parts[0].lines.size(), 2);
}

TEST(ConflictDocumentTest, HostileTextNeverCrashes)
{
    const QString alphabet = QStringLiteral("<>=| \t\r\nab\xFE\xFF");
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    QRandomGenerator random(12345);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = static_cast<int>(random.bounded(80));
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<int>(random.bounded(static_cast<quint32>(alphabet.size())))];
        // Sizes of 1 to 3 make markers likely in random texts of 0 to 79 characters. Seven equal
        // characters in a row would hardly ever occur.
        const int size = 1 + static_cast<int>(random.bounded(3));
        const std::optional<ConflictDocument> document = ConflictDocument::parse(text, size);
        // Refusing a text is a valid outcome here; the checks below apply to accepted documents.
        if (!document)
            continue;
        // Splitting must lose nothing: the joined lines give back the exact input, carriage
        // returns included.
        EXPECT_EQ(document->lines().join(QString()), text);
        for (int k = 0; k < document->blocks().size(); ++k) {
            const ConflictBlock& b = document->blocks()[k];
            // The first side's end equals the separator when there is no ancestor section. It is
            // always past the start marker, even if the side is empty.
            EXPECT_TRUE(b.start < b.mineEnd() && b.mineEnd() <= b.separator && b.separator < b.end);
            // Taking a side drops marker lines and adds nothing, so the result can never be longer
            // than the input.
            for (ConflictChoice choice : { ConflictChoice::Mine, ConflictChoice::Theirs, ConflictChoice::Both })
                EXPECT_LE(document->take(k, choice).size(), text.size());
        }
        (void)document->parts();
    }
}

} // namespace
