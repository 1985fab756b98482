/*
 * Compares the text Counted produces with literal strings, mostly through tables of value and
 * expected text. Only a count of exactly 1 takes the singular, so 0 and -1 read as plurals.
 */
#include "Domain/Common/Counted.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(CountedTest, CountsAndNumbers)
{
    // The calls run while the table is built, so the loop merely compares two strings. Kilobytes
    // are cut down to whole units: 5000 / 1024 is about 4.9 and reads "4 KB", and 1023 reads "0
    // KB".
    const std::pair<QString, QString> table[] = {
        { Counted::of(1, "commit"), "1 commit" },
        { Counted::of(0, "commit"), "0 commits" },
        { Counted::of(-1, "commit"), "-1 commits" },
        { Counted::of(12345, "file"), "12345 files" },
        { Counted::grouped(12345), "12,345" },
        { Counted::grouped(1024), "1,024" },
        { Counted::grouped(999), "999" },
        { Counted::grouped(0), "0" },
        { Counted::grouped(1234567), "1,234,567" },
        { Counted::grouped(-1234), "-1,234" },
        { Counted::kilobytes(5000), "4 KB" },
        { Counted::kilobytes(1023), "0 KB" },
        { Counted::kilobytes(65536), "64 KB" },
        { Counted::kilobytes(2097152), "2048 KB" },
        { Counted::megabytes(5242880), "5 MB" },
        { Counted::megabytes(16777216), "16 MB" },
        { Counted::uncommitted(1), "1 file has uncommitted changes." },
        { Counted::uncommitted(3), "3 files have uncommitted changes." },
        { Counted::inConflict(1), "1 file is in conflict." },
        { Counted::inConflict(2), "2 files are in conflict." },
    };
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);
}

TEST(CountedTest, Sizes)
{
    // The unit follows from the byte count before rounding. 1048575 is one byte short of a
    // megabyte, so it stays in kilobytes, and 1023.999 then rounds up to "1024 KB".
    const std::pair<qint64, QString> table[] = {
        { 1, "1 byte" },
        { 0, "0 bytes" },
        { 512, "512 bytes" },
        { -5, "-5 bytes" },
        { 1023, "1023 bytes" },
        { 1024, "1 KB" },
        { 1536, "1.5 KB" },
        { 1048575, "1024 KB" },
        { 1048576, "1 MB" },
        { 1073741823, "1024 MB" },
        { 1073741824, "1 GB" },
        { 1610612736, "1.5 GB" },
    };
    for (const auto& [bytes, expected] : table)
        EXPECT_EQ(Counted::size(bytes), expected) << bytes;
}

TEST(CountedTest, UnitRoundsHalfAwayFromZeroToOneDecimal)
{
    // 125 / 100 is 1.25, and the half goes up to 1.3.
    EXPECT_EQ(Counted::unit(125, 100), "1.3");
    EXPECT_EQ(Counted::unit(200, 100), "2");
    // 1023.96 rounds to 1024.0, and a zero decimal is dropped.
    EXPECT_EQ(Counted::unit(102396, 100), "1024");
    EXPECT_EQ(Counted::unit(-15, 10), "-1.5");
}
