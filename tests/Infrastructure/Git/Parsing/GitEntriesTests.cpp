/*
 * Checks the helpers that find submodule entries in an index listing and LFS filters in attribute
 * output. Both formats are NUL-terminated: an index record has its path after a tab, and an
 * attribute answer takes three records, for path, attribute and value. Bytes written out by hand
 * cover the edge cases, and the last test reads a listing made by git.
 */
#include "Infrastructure/Git/Parsing/GitEntries.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Qt::StringLiterals;
using Orvo::Tests::TestRepository;

TEST(GitEntriesTest, GitlinkEntriesStartWithTheirMode)
{
    // The mode must be followed by a space: "160000 " is enough, while "160000" alone and the
    // longer "1600000 x" are not. The rest of the entry is not checked.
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
    // Only the third record of a triple is the value, so a path or an attribute called "lfs" does
    // not count. The value must match exactly, with no change of case and no trimming, and an
    // incomplete triple gives false.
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

TEST(GitEntriesTest, AnLfsFilterAnswerNeedsOneTriplePerPath)
{
    // An empty optional means that the output does not fit the question, so that it is not
    // mistaken for "no LFS". Two paths need 2 * 3 = 6 terminated records; a single triple gives no
    // answer then, even though its value is "lfs".
    const struct {
        const char* name;
        QByteArray output;
        qsizetype paths;
        std::optional<bool> expected;
    } cases[] = {
        { "no lfs", "a\0filter\0unspecified\0"_ba, 1, false },
        { "lfs", "a\0filter\0unspecified\0b.bin\0filter\0lfs\0"_ba, 2, true },
        { "nothing asked", QByteArray(), 0, false },
        { "a triple too few", "a\0filter\0lfs\0"_ba, 2, std::nullopt },
        { "a triple too many", "a\0filter\0lfs\0b\0filter\0lfs\0"_ba, 1, std::nullopt },
        { "a record short", "a\0filter\0"_ba, 1, std::nullopt },
        { "no terminator", "a\0filter\0lfs"_ba, 1, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitEntries::lfsFilterAnswer(c.output, c.paths), c.expected) << c.name;
}

TEST(GitEntriesTest, GitlinkPathsAreTheGitlinkEntriesOnly)
{
    // The path starts after the first tab, so a later tab belongs to it, and an entry without a
    // tab gives no path. The first listing is split into two literals because "\0" directly before
    // "100644" would be read as the octal escape "\010".
    const struct {
        const char* name;
        QByteArray output;
        QStringList expected;
    } cases[] = {
        { "gitlink and file",
            "160000 0123456789012345678901234567890123456789 0\tsub\0"
            "100644 0123456789012345678901234567890123456789 0\tfile\0"_ba,
            { u"sub"_s } },
        { "path with a tab", "160000 x 0\tsub\tdir\0"_ba, { u"sub\tdir"_s } },
        { "no tab", "160000 x 0 sub\0"_ba, {} },
        { "utf-8 path", "160000 x 0\t\xc3\xa9\0"_ba, { u"\u00e9"_s } },
        { "nothing", QByteArray(), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitEntries::gitlinkPaths(c.output), c.expected) << c.name;
    // A missing terminator throws, so a cut-off path is never returned as a whole one.
    EXPECT_THROW(GitEntries::gitlinkPaths("160000 x 0\tsub"_ba), Orvo::Domain::FormatException);
}

TEST(GitEntriesTest, GitlinkPathsOfGitsOwnListing)
{
    const TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    const TestRepository nested;
    nested.commitFile(QStringLiteral("n.txt"), "n\n", QStringLiteral("nested"));
    // This writes the gitlink straight into the index, so lib/nested need not exist in the work
    // tree. Git does not need the commit in this repository either, which is why the id can come
    // from another one.
    repository.git({ "update-index", "--add", "--cacheinfo", "160000," + nested.head() + ",lib/nested" });
    // With -z git ends records with NUL and leaves paths unquoted, which is the form gitlinkPaths
    // expects.
    const QByteArray listing = repository.git({ "ls-files", "--stage", "-z" }).standardOutput;

    EXPECT_EQ(GitEntries::gitlinkPaths(listing), QStringList { u"lib/nested"_s });
}
