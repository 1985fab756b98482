#include "Domain/Diff/PatchLine.h"

#include "Domain/Diff/DiffPrinters.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(PatchLineTests, WithoutTerminatorKeepsACarriageReturnInTheText)
{
    const PatchLine crlf(u'+', "+b", std::nullopt, 2, true, false);
    EXPECT_EQ(crlf.withoutTerminator(), PatchLine(u'+', "+b\r", std::nullopt, 2, false, true));
    const PatchLine plain(u' ', " b", 3, 4, false, false);
    EXPECT_EQ(plain.withoutTerminator(), PatchLine(u' ', " b", 3, 4, false, true));
}

TEST(PatchLineTests, KindsAreReadFromTheMarker)
{
    EXPECT_TRUE(PatchLine(u'+', "+").isAddition());
    EXPECT_TRUE(PatchLine(u'+', "+").isChange());
    EXPECT_TRUE(PatchLine(u'-', "-").isDeletion());
    EXPECT_TRUE(PatchLine(u'-', "-").isChange());
    EXPECT_FALSE(PatchLine(u' ', " ").isChange());
    EXPECT_TRUE(PatchLine(u'h', "@@").isHeader());
    EXPECT_NE(PatchLine(u'+', "+a", std::nullopt, 1), PatchLine(u'+', "+a", std::nullopt, 2));
}
