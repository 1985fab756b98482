#include "Domain/Common/Counted.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(CountedTest, InvariantNumbersAndSizes)
{
    EXPECT_EQ(Counted::grouped(1024), QStringLiteral("1,024"));
    EXPECT_EQ(Counted::grouped(999), QStringLiteral("999"));
    EXPECT_EQ(Counted::grouped(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(Counted::grouped(-1000), QStringLiteral("-1,000"));
    EXPECT_EQ(Counted::kilobytes(65536), QStringLiteral("64 KB"));
    EXPECT_EQ(Counted::megabytes(16777216), QStringLiteral("16 MB"));
    EXPECT_EQ(Counted::megabytes(2097152), QStringLiteral("2 MB"));
}
