/*
 * Pins the wording of the diff view and the way a patch line is turned into shown text. That text
 * may widen tabs, replace hidden marks with escapes and add notes at the end, so its width and the
 * positions of its escapes are checked against the same result. The remaining tests cover limits,
 * change labels, line counts, captions for Git LFS files and the messages of each pane.
 */
#include "Domain/Presentation/Text/DiffMessages.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Domain/Presentation/Text/LfsText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Qt::StringLiterals;

TEST(FileDiffTextTests, FixedSentences)
{
    // The first two entries are fragments that return inside the longer sentences, so a changed
    // limit has to show up in all of them. The large file text names only the size, not the rows
    // or line length.
    const std::pair<QString, QString> table[] = {
        { FileDiffText::exceeds(), "exceeds 5 MB, 50,000 rows or 8,192 characters per line." },
        { FileDiffText::bounded(), "first 200 rows / 64 KB" },
        { FileDiffText::limitedDiff(), "Limited preview · first 200 diff rows, long lines clipped." },
        { FileDiffText::limitedContent(), "Limited preview · first 200 rows, long lines clipped." },
        { FileDiffText::largeDiff(), "Large diff · exceeds 5 MB, 50,000 rows or 8,192 characters per line." },
        { FileDiffText::largeContent(), "Large content · exceeds 5 MB, 50,000 rows or 8,192 characters per line." },
        { FileDiffText::largeFile(),
            "Large file · exceeds 5 MB. Load a bounded content preview to inspect the beginning." },
        { FileDiffText::previewOnly(),
            "Content preview only · first 200 rows / 64 KB, long lines clipped. This is not a complete diff." },
        { FileDiffText::conflictedFile(),
            "Conflicted working file · first 200 rows / 64 KB. Review conflict markers, "
            "edit externally, then stage the resolution." },
        { FileDiffText::modeChanged("100644", "100755"), "Only the file mode changed · 100644 → 100755." },
    };
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);
}

TEST(FileDiffTextTests, ChangeLabels)
{
    // Untracked and added files share one label. Letters without a label of their own, the null
    // character among them, read as Modified.
    const std::pair<QChar, QString> table[] = {
        { u'?', "New File" },
        { u'A', "New File" },
        { u'C', "Copied" },
        { u'D', "Deleted File" },
        { u'R', "Renamed" },
        { u'U', "Conflict" },
        { u'T', "Modified" },
        { u'M', "Modified" },
        { QChar(0), "Modified" },
    };
    // The letter is printed as a number because the null character would not be visible in a
    // failure message.
    for (const auto& [letter, label] : table)
        EXPECT_EQ(FileDiffText::changeLabel(letter), label) << int(letter.unicode());
}

TEST(FileDiffTextTests, ShownTextAndWidth)
{
    struct Row {
        PatchLine line;
        bool showLineEndings;
        QString shown;
        int columns;
    };
    const QString bom = QString(QChar(0xFEFF));
    // A tab becomes an arrow and three spaces wherever it stands, so the first row counts 2 + 4 +
    // 1 + 4 + 1 = 12 columns. Each of the three Chinese characters takes two columns, which with
    // the sign makes 7. The note about a byte-order mark adds 13 columns on a removed line and is
    // absent on an unchanged one. The CRLF note needs both the line's flag and the display option,
    // while a carriage return inside the text is drawn as a symbol.
    const Row table[] = {
        { PatchLine { .kind = u'+', .text = "+a\tb\tc" }, false, "+a→   b→   c", 12 },
        { PatchLine { .kind = u'+', .text = QString::fromUtf8("+漢字語") }, false, QString::fromUtf8("+漢字語"), 7 },
        { PatchLine { .kind = u'-', .text = "-" + bom + "x" }, false, "-" + bom + "x  · UTF-8 BOM", 3 + 13 },
        { PatchLine { .kind = u' ', .text = " " + bom + "x" }, false, " " + bom + "x", 3 },
        { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1, .hasCarriageReturn = true }, true, "+a  · CRLF", 10 },
        { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1, .hasCarriageReturn = true }, false, "+a", 2 },
        { PatchLine { .kind = u'+', .text = "+a\r", .newNumber = 1, .hasCarriageReturn = false, .noNewline = true },
            false, QString::fromUtf8("+a\u240D  · No newline at end of file"), 3 + 29 },
        { PatchLine { .kind = u'+', .text = QString::fromUtf8("+😀") }, false, QString::fromUtf8("+😀"), 4 },
    };
    for (const Row& row : table) {
        EXPECT_EQ(FileDiffText::shown(row.line, row.showLineEndings), row.shown) << row.line.toString().toStdString();
        EXPECT_EQ(FileDiffText::shownColumns(row.line, row.showLineEndings), row.columns)
            << row.line.toString().toStdString();
        // Measuring the finished text must give the same width, or scrolling and drawing based on
        // the two would disagree.
        EXPECT_EQ(FileDiffText::columns(FileDiffText::shown(row.line, row.showLineEndings)), row.columns);
    }
}

// A line's hidden marks are drawn as their escapes, each placed where the shown text has it (after widened tabs);
// the byte-order mark that starts a file keeps its note instead.
TEST(FileDiffTextTests, HiddenMarksAreShownAsTheirEscapes)
{
    struct Row {
        QString text;
        QString shown;
        QList<FileDiffText::Escape> escapes;
    };
    // Starts count in the shown text. In the second row the tab fills positions 1 to 4 and the
    // letter takes 5, so the escape starts at 6. In the third, the first escape covers 1 to 6 and
    // x is at 7, which puts the others at 8 and 14. In the fourth, the leading byte-order mark
    // stays as a character and only the later one, at 3, is escaped.
    const Row table[] = {
        { u"+rtl-\u202Eexe.txt"_s, u"+rtl-\\u202Eexe.txt"_s, { { .start = 5, .length = 6 } } },
        { u"+\ta\u200Bb"_s, u"+→   a\\u200Bb"_s, { { .start = 6, .length = 6 } } },
        { u" \u2066x\u2069\u061C"_s, u" \\u2066x\\u2069\\u061C"_s,
            { { .start = 1, .length = 6 }, { .start = 8, .length = 6 }, { .start = 14, .length = 6 } } },
        { u"+\uFEFFx\uFEFF"_s, u"+\uFEFFx\\uFEFF  · UTF-8 BOM"_s, { { .start = 3, .length = 6 } } },
        { u"+plain"_s, u"+plain"_s, {} },
    };
    for (const Row& row : table) {
        // The kind is taken from the first character of the text, so the sign and the kind of a
        // row cannot disagree.
        const PatchLine line { .kind = row.text.at(0).unicode(), .text = row.text };
        SCOPED_TRACE(row.shown.toStdString());
        EXPECT_EQ(FileDiffText::shown(line, false), row.shown);
        // Takes the raw text with its sign but answers in shown positions, ready for use on the
        // string checked above.
        EXPECT_EQ(FileDiffText::escapes(row.text), row.escapes);
        EXPECT_EQ(FileDiffText::shownColumns(line, false), FileDiffText::columns(FileDiffText::shown(line, false)));
    }
}

// A window over the shown text asks only for the escapes that start before its end: the rest of a long line is not
// read.
TEST(FileDiffTextTests, EscapesStopAtTheShownPositionGiven)
{
    const QString text = u" \u2066x\u2069\u061C"_s;
    // The limit is exclusive: the second escape starts at 8, so a limit of 8 leaves it out and 9
    // lets it in.
    EXPECT_EQ(FileDiffText::escapes(text, 8), (QList<FileDiffText::Escape> { { .start = 1, .length = 6 } }));
    // An escape is returned whole once its start is before the limit, so the second keeps its
    // length of 6 although it ends beyond 9.
    EXPECT_EQ(FileDiffText::escapes(text, 9),
        (QList<FileDiffText::Escape> { { .start = 1, .length = 6 }, { .start = 8, .length = 6 } }));
    // The first escape starts exactly at 1, so nothing lies before this limit.
    EXPECT_TRUE(FileDiffText::escapes(text, 1).isEmpty());
}

TEST(FileDiffTextTests, LineCounts)
{
    // A count of zero gives no text at all, even in a preview. The noun is singular only for 1,
    // the preview note follows any other text, and 12345 keeps plain digits.
    const std::tuple<int, QString, bool, QString> table[] = {
        { 0, "added", false, "" },
        { 0, "added", true, "" },
        { 1, "added", false, "1 line added" },
        { 3, "removed", false, "3 lines removed" },
        { 2, "removed", true, "2 lines removed (preview)" },
        { 12345, "added", false, "12345 lines added" },
    };
    for (const auto& [count, verb, preview, text] : table)
        EXPECT_EQ(FileDiffText::lineCount(count, verb, preview), text) << count;
}

TEST(FileDiffTextTests, LfsCaptions)
{
    // Sizes are in steps of 1024, so 1536 bytes read as 1.5 KB. Two known sizes are joined by an
    // arrow, a single one stands alone whichever side it belongs to, and with neither the caption
    // has no size. The sentence about missing content depends only on the last flag.
    const std::tuple<std::optional<qint64>, std::optional<qint64>, bool, QString> table[] = {
        { std::nullopt, 1536, false, "Git LFS file · 1.5 KB. Its content is not downloaded." },
        { std::nullopt, std::nullopt, true, "Git LFS file" },
        { 1, 1048576, true, "Git LFS file · 1 byte → 1 MB" },
        { 2048, std::nullopt, false, "Git LFS file · 2 KB. Its content is not downloaded." },
    };
    for (const auto& [oldSize, newSize, downloaded, text] : table)
        EXPECT_EQ(LfsText::file(oldSize, newSize, downloaded), text);
}

TEST(FileDiffTextTests, PaneMessagesDifferByPane)
{
    EXPECT_EQ(DiffMessages::workingTree().loading, "Loading changes…");
    EXPECT_EQ(DiffMessages::commit().cancelled, "Commit diff canceled.");
    // Compares the whole sets of messages, so the panes may share some sentences but not all of
    // them.
    EXPECT_NE(DiffMessages::workingTree(), DiffMessages::commit());
}
