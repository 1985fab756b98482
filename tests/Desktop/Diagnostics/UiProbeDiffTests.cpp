// The probe's diff commands through the built executable: the diff view switched between its layouts, a row far
// down a long diff selected and shown with few rows made, the split moved, the layout saved and loaded, and whether
// the working-tree diff shows a text; on a real repository's diff and on the synthetic preview, which shows none.

#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The nine fields of an "ORVO_DIFF_UI" line, the marker first; empty when the line is another.
QStringList diffFields(const QString& line)
{
    QStringList fields = line.split(u' ');
    if (fields.size() != 10 || fields.first() != u"ORVO_DIFF_UI"_s)
        return {};
    fields.removeFirst();
    return fields;
}

// long.txt committed as 3,000 lines, then every line changed: a diff of 6,000 changed rows and its header.
TestRepository longDiffRepository()
{
    TestRepository repository;
    QByteArray before;
    QByteArray after;
    for (int n = 1; n <= 3000; ++n) {
        before += "old line " + QByteArray::number(n) + "\n";
        after += "new line " + QByteArray::number(n) + "\n";
    }
    repository.commitFile(u"long.txt"_s, before, u"Start"_s);
    repository.write(u"long.txt"_s, after);
    return repository;
}

TEST(UiProbeDiff, ReportsTheShownDiffAndAppliesEachAction)
{
    const TestRepository repository = longDiffRepository();
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(u"open "_s + repository.root()), u"ORVO_OPEN 1 0 1 0"_s);
    ASSERT_EQ(probe.ask(u"size 1180 760"_s), u"ORVO_SIZE_OK"_s);
    ASSERT_EQ(probe.ask(u"select unstaged 0"_s), u"ORVO_SELECTION_OK"_s);

    // The selected row's diff is read once the status has settled; a driver asks until the view shows it.
    QStringList shown;
    for (int attempt = 0; attempt < 200 && shown.value(1, u"0"_s) == u"0"_s; ++attempt)
        shown = diffFields(probe.ask(u"diff-ui"_s));
    ASSERT_EQ(shown.size(), 9) << probe.lines().join(u" | "_s).toStdString();
    const int lines = shown.at(1).toInt();
    const int splitRows = shown.at(2).toInt();
    EXPECT_EQ(shown.at(0), u"0"_s);
    EXPECT_GE(lines, 6000);
    EXPECT_GE(splitRows, 3000);
    EXPECT_LT(splitRows, lines);
    EXPECT_EQ(shown.at(3), u"-1"_s);
    EXPECT_EQ(shown.at(4), u"0"_s);
    EXPECT_EQ(shown.at(6), u"0.500"_s);
    EXPECT_EQ(probe.ask(u"diff-contains +new line 2999"_s), u"ORVO_DIFF_CONTAINS 1"_s);
    EXPECT_EQ(probe.ask(u"diff-contains -old line 17"_s), u"ORVO_DIFF_CONTAINS 1"_s);
    EXPECT_EQ(probe.ask(u"diff-contains +old line 17"_s), u"ORVO_DIFF_CONTAINS 0"_s);

    const QStringList split = diffFields(probe.ask(u"diff-ui mode 1"_s));
    ASSERT_EQ(split.size(), 9);
    EXPECT_EQ(split.at(0), u"1"_s);
    EXPECT_EQ(split.at(2).toInt(), splitRows);
    const QStringList ratio = diffFields(probe.ask(u"diff-ui ratio 0.3"_s));
    ASSERT_EQ(ratio.size(), 9);
    EXPECT_EQ(ratio.at(6), u"0.300"_s);
    const QStringList unified = diffFields(probe.ask(u"diff-ui mode 0"_s));
    ASSERT_EQ(unified.size(), 9);
    EXPECT_EQ(unified.at(0), u"0"_s);

    // Far down: the row is selected and scrolled into view, and only the rows in view are made.
    const QStringList far = diffFields(probe.ask(u"diff-ui go 5000"_s));
    ASSERT_EQ(far.size(), 9);
    EXPECT_EQ(far.at(3), u"5000"_s);
    const int top = far.at(4).toInt();
    EXPECT_LE(top, 5000);
    EXPECT_GT(top, 5000 - 60);
    EXPECT_GT(far.at(5).toInt(), 0);
    EXPECT_LT(far.at(5).toInt(), 100);
    EXPECT_GT(far.at(7).toInt(), 0);
    EXPECT_GT(far.at(8).toInt(), 0);

    // The saved layout holds the mode and the ratio chosen; loading it changes nothing shown.
    EXPECT_EQ(diffFields(probe.ask(u"diff-ui save"_s)).value(6), u"0.300"_s);
    const QStringList loaded = diffFields(probe.ask(u"diff-ui load"_s));
    EXPECT_EQ(loaded.value(0), u"0"_s);
    EXPECT_EQ(loaded.value(6), u"0.300"_s);
    // An action the probe does not know only reports.
    const QStringList unknown = diffFields(probe.ask(u"diff-ui wobble 3"_s));
    EXPECT_EQ(unknown.mid(0, 5), loaded.mid(0, 5));
    EXPECT_EQ(unknown.value(6), loaded.value(6));
}

TEST(UiProbeDiff, TheSyntheticPreviewShowsNoWorkingDiff)
{
    UiProbeDriver probe;
    EXPECT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    probe.send(u"preview"_s);
    const QStringList shown = diffFields(probe.ask(u"diff-ui"_s));
    ASSERT_EQ(shown.size(), 9) << probe.lines().join(u" | "_s).toStdString();
    // Unified, no lines, no split rows, no selected row; no row made, the split at its middle.
    EXPECT_EQ(shown.mid(0, 4), (QStringList { u"0"_s, u"0"_s, u"0"_s, u"-1"_s }));
    EXPECT_EQ(shown.mid(5, 2), (QStringList { u"0"_s, u"0.500"_s }));
    EXPECT_EQ(probe.ask(u"diff-contains Synthetic diff line"_s), u"ORVO_DIFF_CONTAINS 0"_s);
    // A mode without a number is no action: nothing is printed, and the loop goes on.
    probe.send(u"diff-ui mode"_s);
    EXPECT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
}

} // namespace
} // namespace Orvo::Tests
