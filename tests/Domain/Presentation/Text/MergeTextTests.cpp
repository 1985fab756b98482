#include "Domain/Presentation/Text/MergeText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

TEST(MergeTextTest, TooLargeNamesTheLimitInMegabytes)
{
    EXPECT_EQ(MergeText::tooLarge(), "This file is larger than 2 MB. Use a side, the editor or the merge tool.");
}

TEST(MergeTextTest, UseSideTipNamesTheSide)
{
    EXPECT_EQ(MergeText::useSideTip("theirs"), "Take theirs for the whole file, and stage it");
}

} // namespace
