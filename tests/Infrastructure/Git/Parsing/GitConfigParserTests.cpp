/*
 * Checks that NUL-terminated config records become key and value pairs in their original order. A
 * record without a line feed has no value, which is kept apart from an empty value. Input that is
 * not empty must end in a NUL, or the parser throws instead of returning what it has read so far.
 * The rules are tried on written-out bytes, on a listing from real git and on random bytes.
 */
#include "Infrastructure/Git/Parsing/GitConfigParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Qt::StringLiterals;

TEST(GitConfigParserTest, RecordsAreKeyLineFeedValueOrAKeyAlone)
{
    // The _ba literal keeps the embedded NULs, where a QByteArray made from a plain literal would
    // end at the first. Only the first line feed of a record separates key and value; the second
    // one in alias.two belongs to the value.
    const QList<GitConfigEntry> entries
        = GitConfigParser::parse("user.name\nAda\0core.bare\0alias.two\nline one\nline two\0empty.value\n\0"_ba);
    const QList<GitConfigEntry> expected {
        { QStringLiteral("user.name"), QStringLiteral("Ada") },
        { QStringLiteral("core.bare"), std::nullopt },
        { QStringLiteral("alias.two"), QStringLiteral("line one\nline two") },
        { QStringLiteral("empty.value"), QString() },
    };
    EXPECT_EQ(entries, expected);
    // Empty input is an empty listing, not a missing terminator.
    EXPECT_TRUE(GitConfigParser::parse(QByteArray()).isEmpty());
}

TEST(GitConfigParserTest, InvalidUtf8IsReplacedAndAMissingTerminatorFails)
{
    const QList<GitConfigEntry> entries = GitConfigParser::parse("a.\xFF\nv\xFE\0"_ba);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].key, QStringLiteral("a.") + QChar(0xFFFD));
    EXPECT_EQ(entries[0].value, QStringLiteral("v") + QChar(0xFFFD));

    // The second input holds a complete record before the unterminated "c", and still fails as a
    // whole.
    const QByteArray malformed[] = { QByteArray("user.name\nAda"), "a\nb\0c"_ba, QByteArray("\n") };
    for (const QByteArray& bytes : malformed) {
        // The exception is caught by hand because its message is checked as well; the failure is
        // reached only if parse returns.
        try {
            GitConfigParser::parse(bytes);
            ADD_FAILURE() << "no error for " << bytes.toHex().toStdString();
        } catch (const FormatException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Missing NUL terminator."));
        }
    }
}

TEST(GitConfigParserTest, ReadsTheListingOfRealGit)
{
    const Orvo::Tests::TestRepository repository;
    repository.git({ QStringLiteral("config"), QStringLiteral("remote.Origin.url"), QStringLiteral("/srv/repo.git") });
    repository.git({ QStringLiteral("config"), QStringLiteral("Alias.Multi"), QStringLiteral("one\ntwo") });
    repository.git(
        { QStringLiteral("config"), QStringLiteral("--add"), QStringLiteral("x.same"), QStringLiteral("1") });
    repository.git(
        { QStringLiteral("config"), QStringLiteral("--add"), QStringLiteral("x.same"), QStringLiteral("2") });
    // The key without a value is written into the file directly, so that the listing has a record
    // with no line feed.
    QByteArray config = repository.read(QStringLiteral(".git/config"));
    config += "[flags]\n\tnovalue\n";
    repository.write(QStringLiteral(".git/config"), config);

    const QByteArray listing = repository
                                   .git({ QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--null"),
                                       QStringLiteral("--list") })
                                   .standardOutput;
    const QList<GitConfigEntry> entries = GitConfigParser::parse(listing);
    EXPECT_TRUE(
        entries.contains(GitConfigEntry { QStringLiteral("remote.Origin.url"), QStringLiteral("/srv/repo.git") }));
    // Git lists section and variable names in lower case but keeps the case of a subsection, so
    // Alias.Multi arrives as alias.multi while remote.Origin.url keeps its capital.
    EXPECT_TRUE(entries.contains(GitConfigEntry { QStringLiteral("alias.multi"), QStringLiteral("one\ntwo") }));
    EXPECT_TRUE(entries.contains(GitConfigEntry { QStringLiteral("flags.novalue"), std::nullopt }));
    const qsizetype first = entries.indexOf(GitConfigEntry { QStringLiteral("x.same"), QStringLiteral("1") });
    EXPECT_GE(first, 0);
    // Repeated keys stay separate entries in file order, which lookups of the last value rely on.
    EXPECT_EQ(entries.indexOf(GitConfigEntry { QStringLiteral("x.same"), QStringLiteral("2") }), first + 1);
}

TEST(GitConfigParserTest, ArbitraryBytesGiveEntriesOrTheFormatError)
{
    // The fixed seed makes the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // An array of single characters has no hidden terminator, so sizeof gives exactly the ten
    // choices. C3 and A9 form a valid character together and invalid UTF-8 apart.
    const char alphabet[] = { '\0', '\n', '\r', 'a', '.', '=', '\xFF', '\xC3', '\xA9', ' ' };
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random() % sizeof alphabet];
        try {
            const QList<GitConfigEntry> entries = GitConfigParser::parse(bytes);
            EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith('\0'));
            // One entry per NUL means that empty records count too: two NULs in a row do not
            // collapse into one.
            EXPECT_EQ(entries.size(), bytes.count('\0'));
        } catch (const FormatException& error) {
            EXPECT_FALSE(bytes.endsWith('\0'));
            EXPECT_EQ(error.message(), QStringLiteral("Missing NUL terminator."));
        }
    }
}
