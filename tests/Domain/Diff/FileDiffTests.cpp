/*
 * Checks the two ways of comparing a FileDiff, and the value that unavailable() builds. The
 * content comparison overlooks the LFS flag but notices a change to the other members, whereas
 * plain equality sees the flag too.
 */
#include "Domain/Diff/FileDiff.h"

#include "Support/DiffEntries.h"
#include "Support/DiffPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Orvo::Domain;
using Orvo::Tests::modifiedEntry;
using Orvo::Tests::modifiedNewId;
using Orvo::Tests::modifiedOldId;

TEST(FileDiffTests, SameContentIgnoresOnlyTheLfsFlag)
{
    const FileDiff diff { .metadata = { modifiedEntry() },
        .lines = { PatchLine { .kind = u'h', .text = "@@ -1 +1 @@" },
            PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } },
        .kind = DiffContentKind::Text,
        .message = "" };
    // Differs in the flag alone, so the two comparisons must disagree about this pair.
    FileDiff lfs = diff;
    lfs.isLfsContent = true;
    EXPECT_TRUE(FileDiff::hasSameContent(diff, lfs));
    EXPECT_NE(diff, lfs);
    FileDiffMetadata executable = modifiedEntry();
    executable.newMode = "100755";
    // Each function alters one member of a fresh copy, so a member left out of the comparison
    // shows up as its own failure. The last one drops only the header row.
    const std::function<void(FileDiff&)> changes[] = {
        [](FileDiff& other) { other.message = "x"; },
        [](FileDiff& other) { other.kind = DiffContentKind::Limited; },
        [](FileDiff& other) { other.canPreview = true; },
        [](FileDiff& other) { other.metadata = {}; },
        [&](FileDiff& other) { other.metadata = { executable }; },
        [](FileDiff& other) { other.lines = { PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 } }; },
    };
    for (const auto& change : changes) {
        FileDiff other = diff;
        change(other);
        EXPECT_FALSE(FileDiff::hasSameContent(diff, other)) << other.toString().toStdString();
    }
}

TEST(FileDiffTests, UnavailableHasNoLinesAndNoFlags)
{
    const FileDiff diff = FileDiff::unavailable({ modifiedEntry() }, "Gone.");
    EXPECT_EQ(diff,
        (FileDiff { .metadata = { modifiedEntry() },
            .lines = {},
            .kind = DiffContentKind::Unavailable,
            .message = "Gone.",
            .canPreview = false,
            .isLfsContent = false }));
    // Fixes the numeric values, so reordering the enumerators or inserting one before the end
    // fails here.
    EXPECT_EQ(static_cast<int>(DiffContentKind::Text), 0);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Binary), 1);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Limited), 2);
    EXPECT_EQ(static_cast<int>(DiffContentKind::Unavailable), 3);
}
