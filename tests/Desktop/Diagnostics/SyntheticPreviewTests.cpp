/*
 * Toggles the synthetic preview on and off in a shell window and checks its file and diff-line
 * lists as plain lists and as Qt models. Both lists are empty until the first toggle, which also
 * makes the preview the shell's current one; the second toggle undoes both and drops the
 * selection. Rows are computed from their index, so the checks concentrate on the ends of the
 * range.
 */
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"
#include "Desktop/Views/ShellWindowRig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Orvo::Tests {
namespace {

using Desktop::PreviewRow;

TEST(SyntheticPreview, ShowsTenThousandFilesAndFiftyThousandLinesMadeOnDemand)
{
    ShellWindowRig rig;
    Desktop::SyntheticPreview preview(rig.shell());
    EXPECT_EQ(preview.files()->count(), 0);
    EXPECT_THROW(preview.files()->at(0), std::out_of_range);

    preview.toggle();
    EXPECT_EQ(rig.shell().preview(), &preview);
    const Desktop::PreviewList& files = *preview.files();
    const Desktop::PreviewList& lines = *preview.diffLines();
    EXPECT_EQ(files.count(), 10'000);
    EXPECT_EQ(lines.count(), 50'000);
    EXPECT_EQ(files.at(0).text, QStringLiteral("sample/folder-000/file-00000.cs"));
    // Row numbers start at 1 and file names at 0, with a hundred files to a folder: index 123
    // gives number 124, folder 123 / 100 = 1 and file 00123.
    EXPECT_EQ(files.at(123), (PreviewRow { .number = 124, .text = QStringLiteral("sample/folder-001/file-00123.cs") }));
    EXPECT_EQ(files.at(9'999).text, QStringLiteral("sample/folder-099/file-09999.cs"));
    // Unlike the file paths, a diff line's text carries the one-based number.
    EXPECT_EQ(lines.at(49'999),
        (PreviewRow {
            .number = 50'000, .text = QStringLiteral("+  // Synthetic diff line 50000: virtualization fixture") }));
    EXPECT_EQ(files.at(123).toString(),
        QStringLiteral("PreviewRow { Number = 124, Text = sample/folder-001/file-00123.cs }"));
    EXPECT_THROW(files.at(-1), std::out_of_range);
    EXPECT_THROW(files.at(10'000), std::out_of_range);
    // Only the number counts.
    EXPECT_EQ(files.indexOf(PreviewRow { .number = 10'000, .text = QStringLiteral("other") }), 9'999);
    // Numbers run from 1 to 10,000, so 0 and 10,001 are the nearest misses on either side.
    EXPECT_EQ(files.indexOf(PreviewRow { .number = 0 }), -1);
    EXPECT_EQ(files.indexOf(PreviewRow { .number = 10'001 }), -1);
    int seen = 0;
    // The running count checks the order as well; the total afterwards shows that the walk did not
    // stop early.
    files.forEach([&seen](const PreviewRow& row) { EXPECT_EQ(row.number, ++seen); });
    EXPECT_EQ(seen, 10'000);
    // As a model: the rows' roles.
    EXPECT_EQ(files.data(files.index(5), Desktop::PreviewList::TextRole).toString(),
        QStringLiteral("sample/folder-000/file-00005.cs"));
    EXPECT_EQ(lines.data(lines.index(5), Desktop::PreviewList::NumberRole).toInt(), 6);

    // Index 7 is the row numbered 8. The selection is left in place so that closing the preview
    // has something to clear.
    preview.setSelectedFileIndex(7);
    EXPECT_EQ(preview.selectedFile()->number, 8);
    preview.toggle();
    EXPECT_EQ(rig.shell().preview(), nullptr);
    EXPECT_EQ(preview.files()->count(), 0);
    EXPECT_EQ(preview.diffLines()->count(), 0);
    EXPECT_FALSE(preview.selectedFile().has_value());
}

} // namespace
} // namespace Orvo::Tests
