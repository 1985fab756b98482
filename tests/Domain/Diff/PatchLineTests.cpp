/*
 * Checks how a PatchLine drops its line ending, and how its kind is classified from the marker.
 */
#include "Domain/Diff/PatchLine.h"

#include "Support/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(PatchLineTests, WithoutTerminatorKeepsACarriageReturnInTheText)
{
    // The carriage return is held as a flag outside the text. Without a terminator it is no longer
    // part of a line ending, so it moves into the text as "\r" and the flag is cleared.
    const PatchLine crlf { .kind = u'+', .text = "+b", .newNumber = 2, .hasCarriageReturn = true, .noNewline = false };
    EXPECT_EQ(crlf.withoutTerminator(),
        (PatchLine { .kind = u'+', .text = "+b\r", .newNumber = 2, .hasCarriageReturn = false, .noNewline = true }));
    // With no carriage return, only noNewline changes; text and numbers stay.
    const PatchLine plain {
        .kind = u' ', .text = " b", .oldNumber = 3, .newNumber = 4, .hasCarriageReturn = false, .noNewline = false
    };
    EXPECT_EQ(plain.withoutTerminator(),
        (PatchLine { .kind = u' ',
            .text = " b",
            .oldNumber = 3,
            .newNumber = 4,
            .hasCarriageReturn = false,
            .noNewline = true }));
}

TEST(PatchLineTests, KindsAreReadFromTheMarker)
{
    EXPECT_TRUE((PatchLine { .kind = u'+', .text = "+" }).isAddition());
    EXPECT_TRUE((PatchLine { .kind = u'+', .text = "+" }).isChange());
    EXPECT_TRUE((PatchLine { .kind = u'-', .text = "-" }).isDeletion());
    EXPECT_TRUE((PatchLine { .kind = u'-', .text = "-" }).isChange());
    EXPECT_FALSE((PatchLine { .kind = u' ', .text = " " }).isChange());
    EXPECT_TRUE((PatchLine { .kind = u'h', .text = "@@" }).isHeader());
    // Line numbers count for equality, so the same text at another position is a different line.
    EXPECT_NE((PatchLine { .kind = u'+', .text = "+a", .newNumber = 1 }),
        (PatchLine { .kind = u'+', .text = "+a", .newNumber = 2 }));
}
