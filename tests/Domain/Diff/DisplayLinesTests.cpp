/*
 * Builds a DisplayLines from runs of source lines and separator rows, then reads it back by index,
 * iterator, list conversion and comparison, expecting the same rows each way. Parameterised cases
 * describe the steps and the row texts they should give. Address comparisons check that shown
 * source lines are referenced and not copied, so the source list has to stay alive and unchanged
 * while it is being read.
 */
#include "Domain/Diff/DisplayLines.h"

#include "Support/DiffPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <variant>

using namespace Orvo::Domain;

namespace {

// Its kind makes it a header, which is how the address check below tells it from a source line.
const PatchLine separator { .kind = u'h', .text = "Unchanged lines omitted" };

// Six source lines "0" to "5".
QList<PatchLine> source()
{
    // Each text is also the line's index, so a row can be traced back to its source with
    // text.toInt().
    QList<PatchLine> lines;
    for (int index = 0; index < 6; ++index)
        lines.append(PatchLine { .kind = u' ', .text = QString::number(index) });
    return lines;
}

// A run of source lines (from, count), or a separator row.
struct SourceRun {
    int from;
    int count;
};
struct SeparatorRow { };
using Step = std::variant<SourceRun, SeparatorRow>;

struct LinesCase {
    // Becomes part of the gtest name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QList<Step> steps;
    // The texts of the rows, "s" for a separator.
    QStringList texts;
};

void PrintTo(const LinesCase& test, std::ostream* out)
{
    *out << test.name;
}

class DisplayLinesTest : public testing::TestWithParam<LinesCase> { };

TEST_P(DisplayLinesTest, RowsReadAsTheLinesTheyShow)
{
    // Const, so reading it does not detach the list and move the elements whose addresses are
    // compared below.
    const QList<PatchLine> lines = source();
    DisplayLines shown = DisplayLines::over(lines);
    for (const Step& step : GetParam().steps) {
        if (const SourceRun* run = std::get_if<SourceRun>(&step))
            shown.appendRun(run->from, run->count);
        else
            shown.appendSeparator(separator);
    }
    // The checks below therefore read the squeezed state, after the last append.
    shown.squeeze();

    QList<PatchLine> expected;
    for (const QString& text : GetParam().texts)
        expected.append(text == "s" ? separator : lines.at(text.toInt()));
    // Stops the test on a mismatch, since the loops index both sides by the expected size.
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown.isEmpty(), expected.isEmpty());
    for (qsizetype row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(shown.at(row), expected.at(row)) << row;
        // A shown source line is the source's own, not a copy.
        if (!expected.at(row).isHeader()) {
            EXPECT_EQ(&shown.at(row), &lines.at(expected.at(row).text.toInt())) << row;
        }
    }
    // The four-iterator form also fails when the lengths differ.
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), expected.begin(), expected.end()));
    // A walk started on any row reads on from there.
    for (qsizetype row = 0; row < expected.size(); ++row) {
        // Starting at every row covers starts in the middle of a run as well as on a separator.
        EXPECT_TRUE(
            std::equal(DisplayLines::const_iterator(&shown, row), shown.end(), expected.begin() + row, expected.end()))
            << row;
    }
    EXPECT_EQ(shown.toList(), expected);
    // One side was built by steps and the other from a list, so equality has to depend on the rows
    // and not on how they were put together. Both operand orders are tried.
    EXPECT_EQ(shown, DisplayLines(expected));
    EXPECT_EQ(DisplayLines(expected), shown);
}

INSTANTIATE_TEST_SUITE_P(Steps, DisplayLinesTest,
    testing::Values(LinesCase { "nothing", {}, {} }, LinesCase { "emptyRun", { SourceRun { 2, 0 } }, {} },
        LinesCase { "wholeSource", { SourceRun { 0, 6 } }, { "0", "1", "2", "3", "4", "5" } },
        LinesCase { "leadingLines", { SourceRun { 0, 2 } }, { "0", "1" } },
        LinesCase { "middle", { SourceRun { 2, 3 } }, { "2", "3", "4" } },
        LinesCase { "adjacentRunsJoin", { SourceRun { 1, 2 }, SourceRun { 3, 1 }, SourceRun { 4, 2 } },
            { "1", "2", "3", "4", "5" } },
        LinesCase { "gap", { SourceRun { 0, 2 }, SourceRun { 3, 2 } }, { "0", "1", "3", "4" } },
        LinesCase { "backwards", { SourceRun { 4, 2 }, SourceRun { 0, 1 } }, { "4", "5", "0" } },
        LinesCase { "separatorBetween", { SourceRun { 1, 2 }, SeparatorRow {}, SourceRun { 3, 2 } },
            { "1", "2", "s", "3", "4" } },
        LinesCase { "separatorFirst", { SeparatorRow {}, SourceRun { 0, 2 } }, { "s", "0", "1" } },
        LinesCase { "separatorsInARow",
            { SourceRun { 0, 1 }, SeparatorRow {}, SeparatorRow {}, SourceRun { 1, 1 }, SeparatorRow {} },
            { "0", "s", "s", "1", "s" } },
        LinesCase { "onlySeparator", { SeparatorRow {} }, { "s" } }),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(DisplayLinesTest, AListIsShownWholeAndShared)
{
    const QList<PatchLine> lines = source();
    const DisplayLines shown = lines;
    EXPECT_EQ(shown.size(), 6);
    EXPECT_EQ(&shown.first(), &lines.first());
    EXPECT_EQ(shown.last().text, "5");
    // Equal data pointers show that a list shown whole comes back as the same storage, without
    // copying a line.
    EXPECT_EQ(shown.toList().constData(), lines.constData());
    const QList<PatchLine> back = shown;
    EXPECT_EQ(back, lines);

    EXPECT_NE(shown, DisplayLines(lines.mid(1)));
    QList<PatchLine> changed = lines;
    changed[3].text = "x";
    EXPECT_NE(shown, DisplayLines(changed));
    EXPECT_EQ(DisplayLines(), DisplayLines(QList<PatchLine>()));
}

} // namespace
