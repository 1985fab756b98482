/*
 * Checks the step from a parsed diff to what a diff view shows: DiffPresentationBuilder::build
 * drops the header lines, puts separators between hunks, pairs removed and added lines for the
 * split layout, and derives tokens, labels and widths. DiffDocument then joins such a presentation
 * with the diff's message and flags. The indexes in the expectations count the shown lines, not
 * the lines of the input, unless a test says otherwise. Split rows and the unified list refer to
 * each other through these indexes, with -1 for an empty side or no position.
 */
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/DiffLines.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::diffLines;

namespace {

FileDiffMetadata entry(const QString& status)
{
    return FileDiffMetadata { .path = GitPath::fromText("f.txt"), .status = status };
}

// Joins the kind characters into one string, so a whole layout can be compared at once: "-+h +" is
// a removed line, an added one, a separator, a context line and an added one.
QString kinds(const QList<PatchLine>& lines)
{
    QString text;
    for (const PatchLine& line : lines)
        text += line.kind;
    return text;
}

TEST(DiffPresentationBuilderTest, OneChangedLine)
{
    const FileDiff diff { .metadata = { entry("M") },
        .lines = diffLines({ "diff --git a/f.txt b/f.txt", "index 1..2 100644", "--- a/f.txt", "+++ b/f.txt",
            "@@ -1 +1 @@", "-a", "+b" }) };
    const DiffPresentation presentation = DiffPresentationBuilder::build(diff, "f.txt");
    EXPECT_EQ(kinds(presentation.lines), "-+");
    EXPECT_EQ(presentation.splitRows, (QList<DiffPair> { { 0, 1 } }));
    EXPECT_EQ(presentation.unifiedToSplit, (QList<int> { 0, 0 }));
    EXPECT_EQ(presentation.addedText, "1 line added");
    EXPECT_EQ(presentation.removedText, "1 line removed");
    EXPECT_EQ(presentation.changeLabel, "Modified");
    EXPECT_EQ(presentation.syntaxNotice, "Plain text");
    EXPECT_EQ(presentation.numberDigits, 1);
    // The marker counts as a column: "-a" and "+b" are two characters wide.
    EXPECT_EQ(presentation.maxColumns, 2);
    EXPECT_FALSE(presentation.isNewFile);
}

TEST(DiffPresentationBuilderTest, SeparatorsBetweenHunksOfOneSection)
{
    const FileDiff threeHunks { .lines = diffLines({ "diff --git a/f b/f", "@@ -1 +1 @@", "-a", "+b", "@@ -10 +10 @@",
                                    " c", "+d", "@@ -20 +21 @@", "-e" }) };
    const DiffPresentation presentation = DiffPresentationBuilder::build(threeHunks, "f");
    // Three hunks give two separators; the first "@@" line leaves none, since no shown line comes
    // before it.
    EXPECT_EQ(kinds(presentation.lines), "-+h +h-");
    EXPECT_EQ(presentation.lines.at(2).text, "Unchanged lines omitted");
    EXPECT_EQ(presentation.lines.at(2), (PatchLine { .kind = u'h', .text = "Unchanged lines omitted" }));
    // The highest line number is 21, so two digits are needed.
    EXPECT_EQ(presentation.numberDigits, 2);

    // The second "diff --git" line starts a new section, so the hunk after it gets no separator
    // even though a shown line precedes it.
    const FileDiff twoSections { .lines
        = diffLines({ "diff --git a/old b/old", "deleted file mode 100644", "@@ -1 +0,0 @@", "-a",
            "diff --git a/new b/new", "new file mode 100644", "@@ -0,0 +1 @@", "+a" }) };
    EXPECT_EQ(kinds(DiffPresentationBuilder::build(twoSections, "f").lines), "-+");
}

TEST(DiffPresentationBuilderTest, SplitRowsPairRemovedAndAddedRuns)
{
    struct Case {
        QStringList lines;
        QList<DiffPair> rows;
    };
    const Case table[] = {
        { { "@@ -1,3 +1 @@", "-r0", "-r1", "-r2", "+a0" }, { { 0, 3 }, { 1, -1 }, { 2, -1 } } },
        { { "@@ -1 +1,3 @@", "-r0", "+a0", "+a1", "+a2" }, { { 0, 1 }, { -1, 2 }, { -1, 3 } } },
        { { "@@ -1,2 +1,2 @@", "+a", "-r", " c" }, { { -1, 0 }, { 1, -1 }, { 2, 2 } } },
        { { "@@ -1,2 +1,3 @@", " c", "-r", "+a", "+b", " d" }, { { 0, 0 }, { 1, 2 }, { -1, 3 }, { 4, 4 } } },
    };
    for (const Case& row : table) {
        const DiffPresentation presentation
            = DiffPresentationBuilder::build(FileDiff { .lines = diffLines(row.lines) }, "f");
        EXPECT_EQ(presentation.splitRows, row.rows) << row.lines.join('|').toStdString();
        // Whatever the pairing, the split row given for a line must hold that line on at least one
        // side, or a jump between the layouts would land elsewhere.
        for (qsizetype line = 0; line < presentation.lines.size(); ++line) {
            const DiffPair& pair = presentation.splitRows.at(presentation.unifiedToSplit.at(line));
            EXPECT_TRUE(pair.left == line || pair.right == line);
        }
    }
    // Context rows with only one number sit on their own side.
    const FileDiff oneSided { .lines = { PatchLine { .kind = u' ', .text = " x", .newNumber = 1 },
                                  PatchLine { .kind = u' ', .text = " y", .oldNumber = 1 } } };
    EXPECT_EQ(DiffPresentationBuilder::build(oneSided, "f").splitRows, (QList<DiffPair> { { -1, 0 }, { 1, -1 } }));
}

TEST(DiffPresentationBuilderTest, PositionsBetweenLayouts)
{
    // Four unified lines become three split rows: (0, 1), (-1, 2) and (-1, 3).
    const DiffPresentation presentation = DiffPresentationBuilder::build(
        FileDiff { .lines = diffLines({ "@@ -1 +1,3 @@", "-r0", "+a0", "+a1", "+a2" }) }, "f");
    EXPECT_EQ(presentation.toSplit(99), 2);
    EXPECT_EQ(presentation.toSplit(-1), -1);
    EXPECT_EQ(presentation.toUnified(2), 3);
    EXPECT_EQ(presentation.toUnified(0), 0);
    EXPECT_EQ(presentation.toUnified(99), 3);
    EXPECT_EQ(presentation.toUnified(-1), -1);
    EXPECT_EQ(DiffPresentation::empty().toSplit(0), -1);
    EXPECT_EQ(DiffPresentation::empty().toUnified(0), -1);

    // Lines equal by value (a preview without numbers repeats them).
    const PatchLine x { .kind = u'+', .text = "+x" };
    const PatchLine y { .kind = u'+', .text = "+y" };
    const DiffPresentation repeated = DiffPresentationBuilder::build(FileDiff { .lines = { x, y, x, y, x } }, "f");
    // The second argument is where to look first, which tells equal lines apart. y sits at 1 and
    // 3, equally far from 2, and 3 is expected; from 99 no line lies ahead, so the last y is
    // found.
    EXPECT_EQ(repeated.indexOf(x, 2), 2);
    EXPECT_EQ(repeated.indexOf(y, 2), 3);
    EXPECT_EQ(repeated.indexOf(y, 99), 3);
    EXPECT_EQ(repeated.indexOf(PatchLine { .text = "nothing" }, 0), -1);
    EXPECT_EQ(DiffPresentation::empty().indexOf(x, 0), -1);
}

TEST(DiffPresentationBuilderTest, SyntaxNoticeAndBudget)
{
    const QStringList code { "@@ -1 +1 @@", "-int a = 1;", "+int a = 2;" };
    const DiffPresentation coloured = DiffPresentationBuilder::build(FileDiff { .lines = diffLines(code) }, "x.cpp");
    EXPECT_EQ(coloured.syntaxNotice, "Syntax colors");
    EXPECT_EQ(coloured.oldTokens.at(0).size(), 2);
    EXPECT_TRUE(coloured.newTokens.at(0).isEmpty());
    EXPECT_EQ(coloured.newTokens.at(1).size(), 2);
    // Starts count from the marker, so the first character of the code is at 1.
    EXPECT_EQ(coloured.newTokens.at(1).first(), (SyntaxToken { .start = 1, .length = 3, .kind = SyntaxKind::Keyword }));

    const DiffPresentation plain = DiffPresentationBuilder::build(FileDiff { .lines = diffLines(code) }, "notes.md");
    EXPECT_EQ(plain.syntaxNotice, "Plain text");
    EXPECT_TRUE(std::all_of(plain.newTokens.begin(), plain.newTokens.end(), [](const auto& t) { return t.isEmpty(); }));

    // This one line has 40,000 characters with its marker and reaches the limit by itself. The
    // short line after it stays plain too, because colouring does not resume once the limit is
    // hit.
    const QString longLine = "+int " + QString(40000 - 5, u'x');
    const DiffPresentation limited = DiffPresentationBuilder::build(
        FileDiff { .lines = diffLines({ "@@ -0,0 +1,2 @@", longLine, "+int b;" }) }, "x.cs");
    EXPECT_EQ(limited.syntaxNotice, "Syntax color limit reached · remaining rows in plain text");
    EXPECT_TRUE(limited.newTokens.at(0).isEmpty());
    EXPECT_TRUE(limited.newTokens.at(1).isEmpty());

    // A separator ends an open block comment on both sides.
    const DiffPresentation separated = DiffPresentationBuilder::build(
        FileDiff { .lines = diffLines({ "diff --git a/x b/x", "@@ -1 +1 @@", " /* open", "@@ -9 +9 @@", " int" }) },
        "x.c");
    EXPECT_EQ(separated.oldTokens.at(2).first().kind, SyntaxKind::Keyword);
    EXPECT_EQ(separated.newTokens.at(2).first().kind, SyntaxKind::Keyword);
}

TEST(DiffPresentationBuilderTest, LineEndingsAndWidths)
{
    QList<PatchLine> allCrlf = diffLines({ "@@ -1 +1 @@", "-a", "+b" });
    // Header lines are left out, since their endings say nothing about the file's content.
    for (PatchLine& line : allCrlf)
        line.hasCarriageReturn = !line.isHeader();
    const DiffPresentation crlf = DiffPresentationBuilder::build(FileDiff { .lines = allCrlf }, "f");
    EXPECT_FALSE(crlf.showsLineEndings);
    EXPECT_EQ(crlf.maxColumns, 2);

    QList<PatchLine> mixed = allCrlf;
    // Index 2 is "+b", as the "@@" line is still in this list. The two content lines now differ,
    // so the endings are shown and the width grows from 2 to 10 to make room for them.
    mixed[2].hasCarriageReturn = false;
    const DiffPresentation both = DiffPresentationBuilder::build(FileDiff { .lines = mixed }, "f");
    EXPECT_TRUE(both.showsLineEndings);
    EXPECT_EQ(both.maxColumns, 10);

    // A last line without newline is neither ending.
    QList<PatchLine> lastLine = allCrlf;
    lastLine[2].hasCarriageReturn = false;
    // Without this flag the list would equal the mixed one above and the endings would be shown.
    lastLine[2].noNewline = true;
    EXPECT_FALSE(DiffPresentationBuilder::build(FileDiff { .lines = lastLine }, "f").showsLineEndings);
}

TEST(DiffPresentationBuilderTest, LabelsCountsAndFlags)
{
    struct Case {
        QStringList statuses;
        bool withLines;
        QString label;
        bool isNew;
        bool isDeleted;
    };
    // The label comes from all statuses together: an "A" with a "D" reads as a rename, and neither
    // flag is set. Without metadata the lines decide, so a diff with lines is "Modified" and an
    // empty one has no label.
    const Case table[] = {
        { { "A", "D" }, true, "Renamed", false, false },
        { { "M", "A" }, true, "Modified", false, false },
        { { "D" }, true, "Deleted File", false, true },
        { { "A" }, true, "New File", true, false },
        { { "?" }, false, "New File", true, false },
        { { "R100" }, true, "Renamed", false, false },
        { { "" }, false, "Modified", false, false },
        { {}, true, "Modified", false, false },
        { {}, false, "", false, false },
    };
    for (const Case& row : table) {
        FileDiff diff;
        for (const QString& status : row.statuses)
            diff.metadata.append(entry(status));
        if (row.withLines)
            diff.lines = diffLines({ "@@ -0,0 +1 @@", "+x" });
        const DiffPresentation presentation = DiffPresentationBuilder::build(diff, "f");
        EXPECT_EQ(presentation.changeLabel, row.label) << row.statuses.join(',').toStdString();
        EXPECT_EQ(presentation.isNewFile, row.isNew);
        EXPECT_EQ(presentation.isDeletedFile, row.isDeleted);
    }

    // A limited diff holds only part of the change, so its counts are marked as those of a
    // preview.
    const FileDiff limited { .lines = diffLines({ "@@ -1,2 +1 @@", "-a", "-b", "+c" }),
        .kind = DiffContentKind::Limited };
    const DiffPresentation preview = DiffPresentationBuilder::build(limited, "f");
    EXPECT_EQ(preview.addedText, "1 line added (preview)");
    EXPECT_EQ(preview.removedText, "2 lines removed (preview)");
    const DiffPresentation onlyAdded
        = DiffPresentationBuilder::build(FileDiff { .lines = diffLines({ "@@ -0,0 +1 @@", "+c" }) }, "f");
    EXPECT_EQ(onlyAdded.addedText, "1 line added");
    // A count of zero gives an empty text, not "0 lines removed".
    EXPECT_TRUE(onlyAdded.removedText.isEmpty());
}

TEST(DiffPresentationBuilderTest, CancelledBuildGivesNothing)
{
    CancellationSource source;
    // Cancelled before the build starts, so the very first check of the token must throw; no
    // partial presentation is returned.
    source.cancel();
    EXPECT_THROW(
        DiffPresentationBuilder::build(FileDiff { .lines = diffLines({ "@@ -1 +1 @@", "-a" }) }, "f", source.token()),
        OperationCanceledException);
}

TEST(DiffPresentationBuilderTest, DocumentsSayWhetherTheTextIsComplete)
{
    const FileDiff text { .lines = diffLines({ "@@ -1 +1 @@", "-a" }), .message = "m", .canPreview = true };
    const DiffPresentation presentation = DiffPresentationBuilder::build(text, "f");
    const DiffDocument document = DiffDocument::from(text, presentation);
    EXPECT_TRUE(document.isCompleteText);
    EXPECT_EQ(document.message, "m");
    EXPECT_TRUE(document.canPreview);
    EXPECT_EQ(document.lines(), presentation.lines);

    // The presentation stays the same here; only the kind or the LFS flag of the diff makes the
    // text incomplete.
    FileDiff limited = text;
    limited.kind = DiffContentKind::Limited;
    EXPECT_FALSE(DiffDocument::from(limited, presentation).isCompleteText);
    FileDiff lfs = text;
    lfs.isLfsContent = true;
    EXPECT_FALSE(DiffDocument::from(lfs, presentation).isCompleteText);

    // A placeholder already carries the source it is for, yet it never counts as complete text.
    const DiffDocument loading = DiffDocument::empty("Loading changes…", DiffSource { .path = "f", .version = "HEAD" });
    EXPECT_EQ(loading.presentation.source, (DiffSource { .path = "f", .version = "HEAD" }));
    EXPECT_TRUE(loading.lines().isEmpty());
    EXPECT_FALSE(loading.isCompleteText);
    EXPECT_EQ(DiffDocument::empty("x").presentation, DiffPresentation::empty());
}

} // namespace

namespace {

TEST(DiffPresentationBuilderTest, BrokenSurrogatesAndEmptyLinesNeverBreakIt)
{
    // A high surrogate without its partner, and below it a pair in the wrong order. The paths
    // differ in their endings so that the same broken text meets different syntax rules.
    const QString lone = QString(QChar(0xD83D));
    const QString reversed = QString(QChar(0xDE00)) + QChar(0xD83D);
    for (const QString& path :
        { QString("x.cpp"), QString("x.xml"), QString("x.yml"), QString("x.py"), QString("x") }) {
        const FileDiff diff { .lines
            = { PatchLine { .kind = u'+', .text = "+" + lone },
                PatchLine { .kind = u'-', .text = "-" + reversed + "\"" }, PatchLine { .kind = u' ', .text = "" },
                PatchLine { .kind = u'+', .text = "+" }, PatchLine { .kind = u'h', .text = "" },
                PatchLine { .kind = u' ', .text = " <" + lone } } };
        const DiffPresentation presentation = DiffPresentationBuilder::build(diff, path);
        // Six lines go in and five come out: the header line with empty text gives neither a row
        // nor a separator.
        EXPECT_EQ(presentation.lines.size(), 5);
        EXPECT_EQ(presentation.unifiedToSplit.size(), 5);
        EXPECT_GE(presentation.maxColumns, 2);
    }
}

} // namespace

namespace {

// The rows read the diff's own lines in place; only separators are rows of their own.
TEST(DiffPresentationBuilderTest, RowsAreTheDiffsOwnLines)
{
    const FileDiff diff { .lines = diffLines({ "diff --git a/f b/f", "index 1..2 100644", "--- a/f", "+++ b/f",
                              "@@ -1,2 +1,2 @@", " a", "-b", "+B", "@@ -10 +10,2 @@", " c", "+d", "diff --git a/g b/g",
                              "@@ -1 +1 @@", "-e", "+E", "@@ -5 +5 @@", " f" }) };
    const DiffPresentation presentation = DiffPresentationBuilder::build(diff, "f.cpp");
    const QList<int> shown { 5, 6, 7, -1, 9, 10, 13, 14, -1, 16 };
    ASSERT_EQ(presentation.lines.size(), shown.size());
    qsizetype row = 0;
    for (const PatchLine& line : presentation.lines) {
        const int from = shown.at(row);
        if (from < 0) {
            EXPECT_EQ(line, (PatchLine { .kind = u'h', .text = "Unchanged lines omitted" })) << row;
        } else {
            // Compares addresses, so an equal copy of the line would fail.
            EXPECT_EQ(&line, &diff.lines.at(from)) << row;
        }
        ++row;
    }
    // Separators have token entries too, which lets one index serve the lines and both token
    // lists.
    EXPECT_EQ(presentation.oldTokens.size(), shown.size());
    EXPECT_EQ(presentation.newTokens.size(), shown.size());
    EXPECT_EQ(presentation, DiffPresentationBuilder::build(diff, "f.cpp"));
}

} // namespace
