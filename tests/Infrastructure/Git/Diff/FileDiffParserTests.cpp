/*
 * Pins down how git output and file content become rows for display. patch() reads patch text,
 * newContent() turns plain bytes into rows, and metadata() reads NUL-separated raw records. The
 * first two share the limits on rows and line length: past them the result is Limited and has no
 * rows unless a preview was asked for. Hand-written input comes first, then random bytes, and last
 * a fixture that feeds in what a real git prints.
 */
#include "Infrastructure/Git/Diff/FileDiffParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Support/DiffPrinters.h"
#include "Support/TestRepository.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::DiffContentKind;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileDiffMetadata;
using Orvo::Domain::GitPath;
using Orvo::Domain::PatchLine;
using Orvo::Tests::TestRepository;

namespace {

// The "Limited" texts go with a preview that was made, the "Large" ones with a result that holds
// no rows but offers a preview. The wording is repeated here so that a change to what the user
// reads fails a test.
const QString binaryPatch = "Binary file · a text diff is not available.";
const QString binaryContent = "Binary file · a text preview is not available.";
const QString limitedDiff = "Limited preview · first 200 diff rows, long lines clipped.";
const QString largeDiff = "Large diff · exceeds 5 MB, 50,000 rows or 8,192 characters per line.";
const QString limitedContent = "Limited preview · first 200 rows, long lines clipped.";
const QString largeContent = "Large content · exceeds 5 MB, 50,000 rows or 8,192 characters per line.";

// These are four header rows. With the hunk header after them, the first content row has index 5.
const QByteArray header = "diff --git a/x b/x\nindex 1111111..2222222 100644\n--- a/x\n+++ b/x\n";

FileDiff parse(const QByteArray& bytes, bool preview = false, bool truncated = false)
{
    return FileDiffParser::patch({}, bytes, preview, truncated);
}

// Drops the header rows, so that expected lists hold only content. Headers are checked on their
// own in KeepsEveryLineInOrderWithHeaders.
QList<PatchLine> contentLines(const FileDiff& diff)
{
    QList<PatchLine> lines;
    for (const PatchLine& line : diff.lines) {
        if (!line.isHeader())
            lines.append(line);
    }
    return lines;
}

// '|' stands for NUL.
QByteArray nul(QByteArray text)
{
    // A QByteArray made from a plain literal stops at its first NUL, so the tests write '|' and
    // swap it here.
    return text.replace('|', '\0');
}

QByteArray repeated(const QByteArray& line, int count)
{
    return line.repeated(count);
}

// next() fills the same Line on each call, so each one is copied into the vector before the next
// read.
std::vector<FileDiffParser::Line> linesOf(const QByteArray& bytes)
{
    std::vector<FileDiffParser::Line> lines;
    FileDiffParser::LineReader reader = FileDiffParser::readLines(bytes);
    FileDiffParser::Line line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(FileDiffParserTests, ReadsLinesWithTheirTerminators)
{
    using Line = FileDiffParser::Line;
    const QString bom(QChar(0xFEFF));
    const QString replacement(QChar(0xFFFD));
    // The flags after the text tell whether a CR and an LF ended the line. A CR counts as part of
    // the ending only when an LF follows; otherwise it stays in the text, as in "a\r". A final LF
    // adds no empty line after it, a byte order mark is kept as a character, and a byte that is
    // not UTF-8 becomes U+FFFD.
    const std::pair<QByteArray, std::vector<Line>> table[] = {
        { "", {} },
        { "a\n", { { "a", false, true } } },
        { "a", { { "a", false, false } } },
        { "a\r\nb", { { "a", true, true }, { "b", false, false } } },
        { "\r\n", { { "", true, true } } },
        { "a\r", { { "a\r", false, false } } },
        { "\n\n", { { "", false, true }, { "", false, true } } },
        { "\xef\xbb\xbfx\nx\xff\n", { { bom + "x", false, true }, { "x" + replacement, false, true } } },
    };
    for (const auto& [bytes, expected] : table)
        EXPECT_EQ(linesOf(bytes), expected) << bytes.toStdString();
}

TEST(FileDiffParserTests, PatchEdgeCases)
{
    struct Row {
        const char* name;
        QByteArray patch;
        QList<PatchLine> content;
        QString message;
    };
    // A context row advances both line counters, a '-' only the old and a '+' only the new: after
    // " a" at 1/1, "-b" is old 2, "+c" is new 2 and " d" is 3/3. The no-newline marker adds no
    // content row but changes the row before it. If that row ended in CRLF, its CR moves back into
    // the text, since no LF follows it in the file. After a malformed hunk header the parser is
    // outside any hunk, so "+b" is not content.
    const Row table[] = {
        { "numbers", header + "@@ -1,3 +1,3 @@ f()\n a\n-b\n+c\n d\n",
            { PatchLine { .kind = u' ', .text = " a", .oldNumber = 1, .newNumber = 1 },
                PatchLine { .kind = u'-', .text = "-b", .oldNumber = 2 },
                PatchLine { .kind = u'+', .text = "+c", .newNumber = 2 },
                PatchLine { .kind = u' ', .text = " d", .oldNumber = 3, .newNumber = 3 } },
            "" },
        { "added from zero", header + "@@ -0,0 +1 @@\n+a\n",
            { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } }, "" },
        { "empty line inside a hunk is context", header + "@@ -4,3 +4,3 @@\n a\n\n-c\n",
            { PatchLine { .kind = u' ', .text = " a", .oldNumber = 4, .newNumber = 4 },
                PatchLine { .kind = u' ', .text = " ", .oldNumber = 5, .newNumber = 5 },
                PatchLine { .kind = u'-', .text = "-c", .oldNumber = 6 } },
            "" },
        { "no newline", header + "@@ -1 +1 @@\n-a\n+b\n\\ No newline at end of file\n",
            { PatchLine { .kind = u'-', .text = "-a", .oldNumber = 1 },
                PatchLine {
                    .kind = u'+', .text = "+b", .newNumber = 1, .hasCarriageReturn = false, .noNewline = true } },
            "" },
        { "no newline after CRLF", header + "@@ -1 +1 @@\n-a\r\n+b\r\n\\ No newline at end of file\n",
            { PatchLine { .kind = u'-', .text = "-a", .oldNumber = 1, .hasCarriageReturn = true },
                PatchLine {
                    .kind = u'+', .text = "+b\r", .newNumber = 1, .hasCarriageReturn = false, .noNewline = true } },
            "" },
        { "final CR without LF", header + "@@ -1 +1 @@\n-a\n+b\r",
            { PatchLine { .kind = u'-', .text = "-a", .oldNumber = 1 },
                PatchLine { .kind = u'+', .text = "+b\r", .newNumber = 1 } },
            "" },
        { "malformed hunk header ends the hunk", header + "@@ -1 +1 @@\n+a\n@@ -x +1 @@\n+b\n",
            { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } }, "" },
        { "backslash line inside a hunk is a header", header + "@@ -1 +1 @@\n\\ other\n+a\n",
            { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } }, "" },
        { "new empty file", "diff --git a/x b/x\nnew file mode 100644\nindex 0000000..e69de29\n", {},
            "New empty file." },
        { "deleted empty file", "diff --git a/x b/x\ndeleted file mode 100644\nindex e69de29..0000000\n", {},
            "Empty file deleted." },
        { "mode change", "diff --git a/x b/x\nold mode 100644\nnew mode 100755\n", {},
            "Only the file mode changed · 100644 → 100755." },
        { "rename", "diff --git a/x b/y\nsimilarity index 100%\nrename from x\nrename to y\n", {},
            "No content changes in this source." },
        { "no newline marker first", "\\ No newline at end of file\n", {}, "No content changes in this source." },
        { "nothing", "", {}, "No content changes in this source." },
    };
    // The message is filled only when there are no content rows, and is then chosen from the
    // header lines. Patches within the limits never offer a preview.
    for (const Row& row : table) {
        const FileDiff diff = parse(row.patch);
        EXPECT_EQ(diff.kind, DiffContentKind::Text) << row.name;
        EXPECT_EQ(contentLines(diff), row.content) << row.name;
        EXPECT_EQ(diff.message, row.message) << row.name;
        EXPECT_FALSE(diff.canPreview) << row.name;
        EXPECT_FALSE(diff.isLfsContent) << row.name;
    }
}

TEST(FileDiffParserTests, KeepsEveryLineInOrderWithHeaders)
{
    const FileDiff diff = parse("\\ No newline at end of file\n" + header + "@@ -1 +1 @@\n+a\n");
    // One marker, four file headers, one hunk header and one content row. With no row before it to
    // change, the marker is kept as a header.
    ASSERT_EQ(diff.lines.size(), 7);
    EXPECT_EQ(diff.lines.front(), (PatchLine { .kind = u'h', .text = "\\ No newline at end of file" }));
    EXPECT_EQ(diff.lines.at(1), (PatchLine { .kind = u'h', .text = "diff --git a/x b/x" }));
    EXPECT_EQ(diff.lines.at(5), (PatchLine { .kind = u'h', .text = "@@ -1 +1 @@" }));
}

TEST(FileDiffParserTests, BinaryLineWinsWhateverCameBefore)
{
    const QList<FileDiffMetadata> metadata = { FileDiffMetadata { .path = GitPath(QByteArray("x")),
        .status = "M",
        .oldMode = "100644",
        .newMode = "100644",
        .oldObject = QString(40, u'1'),
        .newObject = QString(40, u'2') } };
    // The binary line stands inside a hunk, after a row was already read. Those rows must be
    // dropped, while the metadata passed in is kept.
    const FileDiff diff = FileDiffParser::patch(
        metadata, header + "@@ -1 +1 @@\n+a\nBinary files a/x and b/x differ\n+b\n", false, false);
    EXPECT_EQ(diff,
        (FileDiff { .metadata = metadata,
            .lines = {},
            .kind = DiffContentKind::Binary,
            .message = binaryPatch,
            .canPreview = false,
            .isLfsContent = false }));
    // The space after "files" is part of the prefix that is matched, so the shorter text below
    // stays a text patch.
    EXPECT_EQ(parse("Binary files ").kind, DiffContentKind::Binary);
    EXPECT_EQ(parse("Binary files").kind, DiffContentKind::Text);
}

TEST(FileDiffParserTests, RowLimit)
{
    // The hunk announces 50001 rows but the body holds 50000, which shows that the rows present
    // are counted and not the number in the hunk header.
    const QByteArray start = header + "@@ -0,0 +1,50001 @@\n";
    const QByteArray full = start + repeated("+x\n", 50000);

    // The five header rows in front do not use up the limit, so 50005 rows in all are still Text.
    const FileDiff exact = parse(full);
    EXPECT_EQ(exact.kind, DiffContentKind::Text);
    EXPECT_EQ(contentLines(exact).size(), 50000);
    EXPECT_EQ(contentLines(exact).last(), (PatchLine { .kind = u'+', .text = "+x", .newNumber = 50000 }));

    // The marker changes the last row instead of adding one, so it may follow a full diff.
    const FileDiff exactWithoutNewline = parse(full + "\\ No newline at end of file\n");
    EXPECT_EQ(exactWithoutNewline.kind, DiffContentKind::Text);
    EXPECT_TRUE(exactWithoutNewline.lines.last().noNewline);

    // Once 50000 content rows are read, even the header of a further file goes over the limit.
    EXPECT_EQ(parse(full + "diff --git a/y b/y\n").kind, DiffContentKind::Limited);

    const QByteArray over = full + "+x\n";
    EXPECT_EQ(parse(over),
        (FileDiff { .metadata = {},
            .lines = {},
            .kind = DiffContentKind::Limited,
            .message = largeDiff,
            .canPreview = true,
            .isLfsContent = false }));
    // Header rows count towards the 200 rows of a preview: five of them leave 195 for content, so
    // the last new number is 195.
    const FileDiff preview = parse(over, true);
    EXPECT_EQ(preview.kind, DiffContentKind::Limited);
    EXPECT_EQ(preview.message, limitedDiff);
    EXPECT_FALSE(preview.canPreview);
    ASSERT_EQ(preview.lines.size(), 200);
    EXPECT_EQ(preview.lines.front(), (PatchLine { .kind = u'h', .text = "diff --git a/x b/x" }));
    EXPECT_EQ(preview.lines.at(5), (PatchLine { .kind = u'+', .text = "+x", .newNumber = 1 }));
    EXPECT_EQ(preview.lines.last(), (PatchLine { .kind = u'+', .text = "+x", .newNumber = 195 }));
}

TEST(FileDiffParserTests, LongLineLimitsTheWholeDiff)
{
    // The leading '+' counts towards the line length: 1 + 8192 = 8193 characters, one too many.
    // That single line limits the whole diff, though it has just two content rows.
    const QByteArray patch = header + "@@ -0,0 +1,2 @@\n+" + QByteArray(8192, 'a') + "\n+b\n";
    EXPECT_EQ(parse(patch),
        (FileDiff { .metadata = {},
            .lines = {},
            .kind = DiffContentKind::Limited,
            .message = largeDiff,
            .canPreview = true,
            .isLfsContent = false }));
    const FileDiff preview = parse(patch, true);
    EXPECT_EQ(preview.kind, DiffContentKind::Limited);
    // The front is copied because the list from contentLines() is gone at the end of this
    // statement.
    const PatchLine clipped = contentLines(preview).front();
    // The first 8192 characters are kept, '+' included, and an ellipsis is added, which gives
    // 8193.
    EXPECT_EQ(clipped.text, "+" + QString(8191, u'a') + QChar(0x2026));
    EXPECT_EQ(clipped.text.size(), 8193);
    // Clipping a row does not disturb the numbering of the rows after it.
    EXPECT_EQ(contentLines(preview).at(1), (PatchLine { .kind = u'+', .text = "+b", .newNumber = 2 }));

    // 1 + 8191 = 8192 characters, the longest line that still fits.
    const QByteArray fits = header + "@@ -0,0 +1 @@\n+" + QByteArray(8191, 'a') + "\n";
    EXPECT_EQ(parse(fits).kind, DiffContentKind::Text);
}

TEST(FileDiffParserTests, TruncatedOutputIsLimited)
{
    // The patch itself is short and whole; the truncated flag alone makes it Limited.
    const QByteArray patch = header + "@@ -1 +1 @@\n-a\n+b\n";
    EXPECT_EQ(parse(patch, false, true),
        (FileDiff { .metadata = {},
            .lines = {},
            .kind = DiffContentKind::Limited,
            .message = largeDiff,
            .canPreview = true,
            .isLfsContent = false }));
    // All seven rows are there, four file headers, one hunk header and two content rows, yet the
    // message still says the preview is limited because the flag says output was cut.
    const FileDiff preview = parse(patch, true, true);
    EXPECT_EQ(preview.lines.size(), 7);
    EXPECT_EQ(preview.message, limitedDiff);
}

TEST(FileDiffParserTests, NewContent)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        bool asContext;
        bool oldSide;
        QList<PatchLine> lines;
        QString message;
    };
    // Each line becomes a '+' row with a new number. With asContext the sign is a space, and with
    // oldSide the number goes to the old column, while the message stays the same. A last line
    // without LF is marked noNewline and keeps a trailing CR in its text, as "b\r" shows. Empty
    // input gives no rows and a message of its own.
    const Row table[] = {
        { "two lines", "a\nb", false, false,
            { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 },
                PatchLine {
                    .kind = u'+', .text = "+b", .newNumber = 2, .hasCarriageReturn = false, .noNewline = true } },
            "New file · all content is added." },
        { "one terminated line", "a\n", false, false, { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } },
            "New file · all content is added." },
        { "CRLF", "a\r\nb\r", false, false,
            { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1, .hasCarriageReturn = true },
                PatchLine {
                    .kind = u'+', .text = "+b\r", .newNumber = 2, .hasCarriageReturn = false, .noNewline = true } },
            "New file · all content is added." },
        { "as context on the old side", "a\nb\n", true, true,
            { PatchLine { .kind = u' ', .text = " a", .oldNumber = 1 },
                PatchLine { .kind = u' ', .text = " b", .oldNumber = 2 } },
            "New file · all content is added." },
        { "empty", "", false, false, {}, "New empty file." },
    };
    for (const Row& row : table) {
        // The two flags after the bytes are preview and truncated, in the same order as for
        // patch().
        const FileDiff diff = FileDiffParser::newContent({}, row.bytes, false, false, row.asContext, row.oldSide);
        EXPECT_EQ(diff,
            (FileDiff { .metadata = {},
                .lines = row.lines,
                .kind = DiffContentKind::Text,
                .message = row.message,
                .canPreview = false,
                .isLfsContent = false }))
            << row.name;
    }
}

TEST(FileDiffParserTests, NewContentLimits)
{
    // The length is given because the text holds a NUL, at which the literal would otherwise end.
    // That NUL makes the content binary, which outranks both the truncated and the preview flag,
    // and no preview is offered.
    EXPECT_EQ(FileDiffParser::newContent({}, QByteArray("a\nb\0c", 5), true, true, false, false),
        (FileDiff { .metadata = {},
            .lines = {},
            .kind = DiffContentKind::Binary,
            .message = binaryContent,
            .canPreview = false,
            .isLfsContent = false }));

    // The caller read only a part: no line claims to be the last.
    const FileDiff partial = FileDiffParser::newContent({}, "a\nb", true, true, false, false);
    // The same bytes mark "b" as noNewline when they are the whole file. Here more may follow, so
    // the flag stays false.
    EXPECT_EQ(partial,
        (FileDiff { .metadata = {},
            .lines = { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 },
                PatchLine { .kind = u'+', .text = "+b", .newNumber = 2 } },
            .kind = DiffContentKind::Limited,
            .message = limitedContent,
            .canPreview = false,
            .isLfsContent = false }));
    EXPECT_EQ(FileDiffParser::newContent({}, "a\nb", false, true, false, false),
        (FileDiff { .metadata = {},
            .lines = {},
            .kind = DiffContentKind::Limited,
            .message = largeContent,
            .canPreview = true,
            .isLfsContent = false }));

    // The LF at the end starts no extra row, so these are exactly 50001 rows, one over the limit,
    // and 50000 below still fit.
    const QByteArray many = repeated("x\n", 50001);
    EXPECT_EQ(FileDiffParser::newContent({}, many, false, false, false, false).kind, DiffContentKind::Limited);
    EXPECT_EQ(
        FileDiffParser::newContent({}, repeated("x\n", 50000), false, false, false, false).kind, DiffContentKind::Text);
    // There are no header rows here, so all 200 rows are content and the last number is 200, not
    // 195 as in a patch preview.
    const FileDiff preview = FileDiffParser::newContent({}, many, true, false, false, false);
    ASSERT_EQ(preview.lines.size(), 200);
    EXPECT_EQ(preview.lines.last(), (PatchLine { .kind = u'+', .text = "+x", .newNumber = 200 }));

    // The input has no LF and is not flagged as truncated, yet noNewline stays false: a clipped
    // row does not show the end of its line.
    const FileDiff clipped = FileDiffParser::newContent({}, QByteArray(9000, 'a'), true, false, false, false);
    EXPECT_EQ(clipped.kind, DiffContentKind::Limited);
    ASSERT_EQ(clipped.lines.size(), 1);
    EXPECT_EQ(clipped.lines.front(),
        (PatchLine { .kind = u'+',
            .text = "+" + QString(8191, u'a') + QChar(0x2026),
            .newNumber = 1,
            .hasCarriageReturn = false,
            .noNewline = false }));
}

TEST(FileDiffParserTests, RawRecords)
{
    const QString oldId(40, u'1');
    const QString newId(40, u'2');
    // Each record is a header with five fields, a NUL, the path and another NUL. The first path is
    // not valid UTF-8 and must come back with the same bytes.
    const QByteArray output = nul(":100644 100644 " + oldId.toLatin1() + " " + newId.toLatin1() + " M|caf\xe9.txt|"
        + ":000000 100755 " + QByteArray(40, '0') + " " + newId.toLatin1() + " A|b|");
    const QList<FileDiffMetadata> entries = FileDiffParser::metadata(output);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0),
        (FileDiffMetadata { .path = GitPath(QByteArray("caf\xe9.txt")),
            .status = "M",
            .oldMode = "100644",
            .newMode = "100644",
            .oldObject = oldId,
            .newObject = newId }));
    EXPECT_EQ(entries.at(1),
        (FileDiffMetadata { .path = GitPath(QByteArray("b")),
            .status = "A",
            .oldMode = "000000",
            .newMode = "100755",
            .oldObject = QString(40, u'0'),
            .newObject = newId }));
    // No output means no changed files, which is not an error.
    EXPECT_TRUE(FileDiffParser::metadata({}).isEmpty());
    EXPECT_EQ(FileDiffParser::rawHeader(":1 2 3 4 T"), (FileDiffParser::RawHeader { "1", "2", "3", "4", "T" }));
    // Two spaces give an empty field and are not merged. In the matching row of the next test this
    // makes six fields, which metadata() refuses.
    EXPECT_EQ(FileDiffParser::rawHeader(":1  3 4 T"), (FileDiffParser::RawHeader { "1", "", "3", "4", "T" }));
}

TEST(FileDiffParserTests, RawRecordFailures)
{
    // A header with no path after it is incomplete, even when a good record came before: the whole
    // call throws and no partial list is returned. The invalid rows lack the colon or do not have
    // five fields. In the last row all parts are there, but the path is not closed by a NUL.
    const std::pair<QByteArray, QString> table[] = {
        { ":100644 100644 a b M|", "Incomplete raw diff." },
        { ":100644 100644 a b M|x|:1 2 3 4 M|", "Incomplete raw diff." },
        { "100644 100644 a b M|x|", "Invalid raw diff." },
        { ":100644 100644 a b|x|", "Invalid raw diff." },
        { ":100644 100644 a b M x|x|", "Invalid raw diff." },
        { ":100644  100644 a b M|x|", "Invalid raw diff." },
        { ":100644 100644 a b M|x", "Missing NUL terminator." },
    };
    for (const auto& [text, message] : table) {
        try {
            FileDiffParser::metadata(nul(text));
            ADD_FAILURE() << text.toStdString();
        } catch (const Orvo::Domain::FormatException& error) {
            // The exact message is compared because all these cases throw the same type.
            EXPECT_EQ(error.message(), message) << text.toStdString();
        }
    }
}

TEST(FileDiffParserTests, HostileTextNeverCrashes)
{
    // Pieces that steer the parser into its branches: hunk headers at the ends of the 32-bit range
    // or with doubled signs, a marker, header prefixes, and the first two bytes of a four-byte
    // UTF-8 character. The NUL is built by count, since a literal would give an empty array.
    const QByteArray fragments[] = { "@@ ", "@@ -2147483647 +2147483647 @@\n", "@@ --2147483648,1 +-1 @@\n", "\n", "\r",
        "\r\n", "+", "-", " ", "\\ No newline at end of file\n", "diff --git ", "Binary files", "\xff\xfe", "\xf0\x9f",
        QByteArray(1, '\0'), "new file mode ", "old mode ", "@@ +1,2 -3 @@ x\n", "@@@ -1 +1 +1 @@@\n" };
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    QRandomGenerator random(4711);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int chunks = random.bounded(1, 40);
        for (int chunk = 0; chunk < chunks; ++chunk) {
            // About one chunk in three is pure noise; the others come from the list, as random
            // bytes alone would rarely form a hunk header.
            if (random.bounded(3) == 0) {
                // The bytes may start uninitialized because the loop below sets each of them.
                QByteArray noise(random.bounded(1, 20), Qt::Uninitialized);
                for (char& byte : noise)
                    byte = static_cast<char>(random.bounded(256));
                bytes += noise;
            } else {
                bytes += fragments[random.bounded(static_cast<int>(std::size(fragments)))];
            }
        }
        // The different divisors mix the flags: round 0 has both preview and truncated, round 2
        // only preview, round 5 only truncated.
        const FileDiff patch = parse(bytes, round % 2 == 0, round % 5 == 0);
        // A row comes from one input line, and n line feeds make at most n + 1 lines. There may be
        // fewer, since binary and limited results drop rows.
        EXPECT_LE(patch.lines.size(), bytes.count('\n') + 1);
        // The result is not looked at; the call only has to return without throwing.
        FileDiffParser::newContent({}, bytes, round % 2 == 0, round % 3 == 0, round % 2 == 1, round % 4 == 0);
        // Random bytes are seldom valid records, so a FormatException is a proper outcome. Another
        // type would escape and fail the test.
        try {
            FileDiffParser::metadata(bytes);
        } catch (const Orvo::Domain::FormatException&) {
        }
    }
    const FileDiff huge = parse("@@ -2147483647 +2147483647 @@\n a\n b\n");
    // The first row already has the largest 32-bit number. The second stays there instead of
    // overflowing to a negative one.
    EXPECT_EQ(contentLines(huge).at(1).oldNumber, 2147483647);
}

// Real patches printed by git.
class FileDiffParserGitTests : public ::testing::Test {
protected:
    // Git settings of the user could add colour codes or run an external diff tool, and the parser
    // would then not see a plain patch. The caller's arguments come last so that paths stay behind
    // their "--".
    FileDiff diff(const QStringList& arguments) const
    {
        const QByteArray output
            = repository_.git(QStringList { "diff", "--no-color", "--no-ext-diff" } + arguments).standardOutput;
        return FileDiffParser::patch({}, output, false, false);
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own repository.
    TestRepository repository_;
};

TEST_F(FileDiffParserGitTests, TextChange)
{
    repository_.commitFile("a.txt", "one\ntwo\nthree\n", "first");
    // The change is left unstaged, so git compares the index with the working file. The missing LF
    // after "four" makes git print the no-newline marker.
    repository_.write("a.txt", "one\n2\nthree\nfour");
    const FileDiff result = diff({ "--", "a.txt" });
    EXPECT_EQ(result.kind, DiffContentKind::Text);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(contentLines(result),
        (QList<PatchLine> { PatchLine { .kind = u' ', .text = " one", .oldNumber = 1, .newNumber = 1 },
            PatchLine { .kind = u'-', .text = "-two", .oldNumber = 2 },
            PatchLine { .kind = u'+', .text = "+2", .newNumber = 2 },
            PatchLine { .kind = u' ', .text = " three", .oldNumber = 3, .newNumber = 3 },
            PatchLine {
                .kind = u'+', .text = "+four", .newNumber = 4, .hasCarriageReturn = false, .noNewline = true } }));
}

TEST_F(FileDiffParserGitTests, FilesWithoutContentLines)
{
    repository_.commitFile("run.sh", "echo\n", "first");
    repository_.commitFile("gone.txt", "", "empty");
    repository_.commitFile("old.txt", "moved content\n", "to move");
    // This sets the mode in the index alone, so the test does not depend on a file system with an
    // executable bit.
    repository_.git({ "update-index", "--chmod=+x", "run.sh" });
    repository_.git({ "rm", "-q", "gone.txt" });
    repository_.git({ "mv", "old.txt", "new.txt" });
    repository_.write("empty.txt", "");
    repository_.git({ "add", "empty.txt" });

    EXPECT_EQ(diff({ "--cached", "--", "run.sh" }).message, "Only the file mode changed · 100644 → 100755.");
    EXPECT_EQ(diff({ "--cached", "--", "gone.txt" }).message, "Empty file deleted.");
    EXPECT_EQ(diff({ "--cached", "--", "empty.txt" }).message, "New empty file.");
    // Both paths are needed: limited to one of them, git would see just a deletion or an addition.
    // Paired with unchanged content, the rename prints no hunk, which leads to the fallback
    // message.
    const FileDiff rename = diff({ "--cached", "-M", "--", "old.txt", "new.txt" });
    EXPECT_EQ(rename.kind, DiffContentKind::Text);
    EXPECT_EQ(rename.message, "No content changes in this source.");
}

TEST_F(FileDiffParserGitTests, AddedAndDeletedFiles)
{
    repository_.commitFile("old.txt", "a\nb\n", "first");
    repository_.git({ "rm", "-q", "old.txt" });
    repository_.write("new.txt", "x\r\ny\r\n");
    repository_.git({ "add", "new.txt" });
    EXPECT_EQ(contentLines(diff({ "--cached", "--", "old.txt" })),
        (QList<PatchLine> { PatchLine { .kind = u'-', .text = "-a", .oldNumber = 1 },
            PatchLine { .kind = u'-', .text = "-b", .oldNumber = 2 } }));
    // The CR of each line goes into the flag and not into the text.
    EXPECT_EQ(contentLines(diff({ "--cached", "--", "new.txt" })),
        (QList<PatchLine> { PatchLine { .kind = u'+', .text = "+x", .newNumber = 1, .hasCarriageReturn = true },
            PatchLine { .kind = u'+', .text = "+y", .newNumber = 2, .hasCarriageReturn = true } }));
}

TEST_F(FileDiffParserGitTests, BinaryAndNonUtf8Content)
{
    // The length is given because of the NUL bytes inside. Those also make git treat the file as
    // binary and print one line in place of a patch.
    repository_.commitFile("image.bin", QByteArray("\x89PNG\0\0\x01", 7), "first");
    repository_.commitFile("latin1.txt", "caf\xe9\n", "latin1");
    repository_.write("image.bin", QByteArray("\x89PNG\0\0\x02", 7));
    repository_.write("latin1.txt", "na\xefve\n");
    const FileDiff binary = diff({ "--", "image.bin" });
    EXPECT_EQ(binary.kind, DiffContentKind::Binary);
    EXPECT_EQ(binary.message, binaryPatch);
    EXPECT_TRUE(binary.lines.isEmpty());
    // Without a NUL byte git prints this file as text. The single Latin-1 bytes are not valid
    // UTF-8, so each shows as U+FFFD and the rest of the line survives.
    EXPECT_EQ(contentLines(diff({ "--", "latin1.txt" })),
        (QList<PatchLine> { PatchLine { .kind = u'-', .text = QString("-caf") + QChar(0xFFFD), .oldNumber = 1 },
            PatchLine { .kind = u'+', .text = QString("+na") + QChar(0xFFFD) + "ve", .newNumber = 1 } }));
}

TEST_F(FileDiffParserGitTests, RawRecordsOfGit)
{
    repository_.commitFile("a.txt", "one\n", "first");
    repository_.commitFile("b.txt", "gone\n", "second");
    repository_.write("a.txt", "two\n");
    repository_.remove("b.txt");
    const QString oldA = repository_.git({ "rev-parse", "HEAD:a.txt" }).text();
    const QString oldB = repository_.git({ "rev-parse", "HEAD:b.txt" }).text();
    // With -z paths are unquoted and end in NUL, --no-abbrev gives full ids, and --no-renames
    // keeps each record to one path, the form metadata() reads here.
    const QByteArray output = repository_.git({ "diff", "--raw", "-z", "--no-renames", "--no-abbrev" }).standardOutput;
    const QList<FileDiffMetadata> entries = FileDiffParser::metadata(output);
    ASSERT_EQ(entries.size(), 2);
    // Git has not stored the working content, so the new id is all zeros for the modified file
    // just as for the deleted one below. Status and new mode tell the two apart.
    EXPECT_EQ(entries.at(0),
        (FileDiffMetadata { .path = GitPath(QByteArray("a.txt")),
            .status = "M",
            .oldMode = "100644",
            .newMode = "100644",
            .oldObject = oldA,
            .newObject = QString(40, u'0') }));
    EXPECT_EQ(entries.at(1),
        (FileDiffMetadata { .path = GitPath(QByteArray("b.txt")),
            .status = "D",
            .oldMode = "100644",
            .newMode = "000000",
            .oldObject = oldB,
            .newObject = QString(40, u'0') }));
}
