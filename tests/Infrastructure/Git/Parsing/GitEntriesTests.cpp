#include "Infrastructure/Git/Parsing/GitEntries.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

TEST(GitEntriesTest, GitlinkEntriesStartWithTheirMode)
{
    const struct {
        QByteArray entry;
        bool expected;
    } cases[] = {
        { "160000 0123456789012345678901234567890123456789 0\tsub", true },
        { "160000 ", true },
        { "100644 0123456789012345678901234567890123456789 0\tfile", false },
        { "160000", false },
        { "1600000 x", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitEntries::isGitlink(c.entry), c.expected) << c.entry.toStdString();
}

TEST(GitEntriesTest, LfsFilterIsSeenOnlyAsAValue)
{
    const struct {
        QList<QByteArray> records;
        bool expected;
    } cases[] = {
        { { "file.bin", "filter", "lfs" }, true },
        { { "file.bin", "lfs", "set" }, false },
        { { "lfs", "filter", "unspecified" }, false },
        { { "a", "filter", "unspecified", "b.bin", "filter", "lfs" }, true },
        { { "a", "filter", "LFS" }, false },
        { { "a", "filter", "lfs " }, false },
        { { "a", "filter" }, false },
        { {}, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitEntries::haveLfsFilter(c.records), c.expected) << c.records.join('|').toStdString();
}
