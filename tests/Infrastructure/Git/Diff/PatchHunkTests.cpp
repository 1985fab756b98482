/*
 * Checks how hunk headers are read and how the lines after them get their numbers. A hunk object
 * keeps its place between calls, so in the second test each expectation depends on the lines read
 * before it.
 */
#include "Infrastructure/Git/Diff/PatchHunk.h"

#include "Support/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::PatchLine;

TEST(PatchHunkTests, RangeNumbers)
{
    // The leading sign is dropped and the text up to the comma must fit an int. So "--3" gives -3,
    // and "-2147483648" gives nothing, being one above the largest int, while "--2147483648" is
    // just the smallest.
    const std::pair<QString, std::optional<int>> table[] = {
        { "-12,7", 12 },
        { "+1", 1 },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "- 5 ,1", 5 },
        { "--3", -3 },
        { "++3", 3 },
        { "-x", std::nullopt },
        { "-1x,2", std::nullopt },
        { "-2147483647", 2147483647 },
        { "-2147483648", std::nullopt },
        { "--2147483648", -2147483647 - 1 },
        { "-99999999999999999999", std::nullopt },
        { "-,5", std::nullopt },
    };
    for (const auto& [field, number] : table)
        EXPECT_EQ(PatchHunk::number(field), number) << field.toStdString();
}

TEST(PatchHunkTests, HeaderLinesStartAndEndHunks)
{
    PatchHunk hunk;
    // Before the first hunk header even a line with a plus is a header.
    EXPECT_EQ(hunk.readLine("+a", false), (PatchLine { .kind = u'h', .text = "+a" }));
    EXPECT_EQ(
        hunk.readLine("@@ -3,2 +5,2 @@ name", false), (PatchLine { .kind = u'h', .text = "@@ -3,2 +5,2 @@ name" }));
    EXPECT_EQ(hunk.oldLine(), 3);
    EXPECT_EQ(hunk.newLine(), 5);
    EXPECT_EQ(hunk.readLine("-a", true),
        (PatchLine { .kind = u'-', .text = "-a", .oldNumber = 3, .hasCarriageReturn = true }));
    EXPECT_EQ(hunk.readLine("+b", false), (PatchLine { .kind = u'+', .text = "+b", .newNumber = 5 }));
    // An empty line inside a hunk counts as blank context. The removal moved the old side to 4 and
    // the addition the new side to 6.
    EXPECT_EQ(hunk.readLine("", false), (PatchLine { .kind = u' ', .text = " ", .oldNumber = 4, .newNumber = 6 }));
    EXPECT_EQ(hunk.readLine("diff --git a/y b/y", false), (PatchLine { .kind = u'h', .text = "diff --git a/y b/y" }));
    EXPECT_FALSE(hunk.isInHunk());
    EXPECT_EQ(hunk.readLine("", false), (PatchLine { .kind = u'h', .text = "" }));
    hunk.readLine("@@ -1 +1", false);
    EXPECT_TRUE(hunk.isInHunk());
    // A header without a new range ends the running hunk.
    hunk.readLine("@@ -1", false);
    EXPECT_FALSE(hunk.isInHunk());
}
