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

TEST(CountedTest, SizesInTheLargestFittingUnit)
{
    const std::pair<qint64, const char*> table[] = {
        { 0, "0 bytes" },
        { 1, "1 byte" },
        { 512, "512 bytes" },
        { 1023, "1023 bytes" },
        { 1024, "1 KB" },
        { 1536, "1.5 KB" },
        { 1048575, "1024 KB" },
        { 1048576, "1 MB" },
        { 1073741823, "1024 MB" },
        { 1073741824, "1 GB" },
        { 1610612736, "1.5 GB" },
        { -5, "-5 bytes" },
    };
    for (const auto& [bytes, text] : table)
        EXPECT_EQ(Counted::size(bytes), QString::fromUtf8(text)) << bytes;
}
