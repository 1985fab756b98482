/*
 * Builds configurations from entry lists and checks the answers drawn from them: single and
 * repeated values, booleans, LFS, signing, remotes and transport options. The order of the entries
 * matters, since the last one decides a single value or a flag, while lists of values and options
 * follow it. A key without a value reads as an empty string but counts as true when read as a
 * flag. The last test takes its entries from the parser and a real listing, so it also covers how
 * the two fit together.
 */
#include "Infrastructure/Git/Parsing/GitConfiguration.h"

#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

// An empty text gives a value that is present but empty, which is not the same as the entry made
// by keyOnly.
GitConfigEntry entry(const char* key, const char* value)
{
    return { QString::fromUtf8(key), QString::fromUtf8(value) };
}

// Stands for a key written without an equals sign, which git reads as true for a boolean.
GitConfigEntry keyOnly(const char* key)
{
    return { QString::fromUtf8(key), std::nullopt };
}

} // namespace

TEST(GitConfigurationTest, LastValueWinsAndAbsentValuesReadAsEmpty)
{
    const GitConfiguration configuration(
        { entry("user.name", "First"), keyOnly("core.bare"), entry("user.name", "Second"), entry("x.v", "a\nb") });
    EXPECT_EQ(configuration.value(QStringLiteral("user.name")), QStringLiteral("Second"));
    // The result is an optional holding an empty string. For a missing key it is nullopt, which
    // does not compare equal to QString().
    EXPECT_EQ(configuration.value(QStringLiteral("core.bare")), QString());
    EXPECT_EQ(configuration.value(QStringLiteral("x.v")), QStringLiteral("a\nb"));
    // Keys are compared exactly, so callers must ask in the case that git lists.
    EXPECT_EQ(configuration.value(QStringLiteral("User.name")), std::nullopt);
    EXPECT_EQ(configuration.value(QStringLiteral("missing.key")), std::nullopt);
    EXPECT_EQ(configuration.values(QStringLiteral("user.name")), (QStringList { "First", "Second" }));
    EXPECT_EQ(configuration.values(QStringLiteral("core.bare")), QStringList { QString() });
    EXPECT_TRUE(configuration.values(QStringLiteral("missing.key")).isEmpty());

    // The raw entries keep the missing value and the normalized ones turn it into an empty string.
    // Both keep duplicates and positions, so index 1 is core.bare in each.
    EXPECT_EQ(configuration.rawEntries()[1].value, std::nullopt);
    EXPECT_EQ(configuration.normalizedEntries()[1].value, QString());
    EXPECT_EQ(configuration.normalizedEntries().size(), 4);
}

TEST(GitConfigurationTest, FlagReadsGitBooleans)
{
    // Words are matched without regard to case but not trimmed, so "Yes" is true and " true" is
    // not. Numbers may have white space around them and a sign, and are true unless zero: " -1 "
    // is true and "-0" is false. They must fit 32 bits, so 99999999999 gives false although it is
    // not zero. Unknown text and an empty value are false, while a missing value is true.
    const struct {
        std::optional<QString> value;
        bool expected;
    } cases[] = {
        { std::nullopt, true },
        { QStringLiteral("true"), true },
        { QStringLiteral("Yes"), true },
        { QStringLiteral("ON"), true },
        { QStringLiteral("2"), true },
        { QStringLiteral(" -1 "), true },
        { QStringLiteral("+7"), true },
        { QStringLiteral("false"), false },
        { QStringLiteral("no"), false },
        { QStringLiteral("off"), false },
        { QStringLiteral("0"), false },
        { QStringLiteral("-0"), false },
        { QString(), false },
        { QStringLiteral("maybe"), false },
        { QStringLiteral(" true"), false },
        { QStringLiteral("1x"), false },
        { QStringLiteral("- 1"), false },
        { QStringLiteral("99999999999"), false },
        { QStringLiteral("2147483647"), true },
        { QStringLiteral("-2147483648"), true },
    };
    for (const auto& c : cases) {
        const GitConfiguration configuration({ { QStringLiteral("a.flag"), c.value } });
        EXPECT_EQ(configuration.flag(QStringLiteral("a.flag")), c.expected)
            << c.value.value_or(QStringLiteral("<absent>")).toStdString();
    }
    EXPECT_FALSE(GitConfiguration().flag(QStringLiteral("a.flag")));
    // The last entry decides alone, in both directions: "off" overrides an earlier "true", and a
    // bare key overrides an earlier "off".
    EXPECT_FALSE(GitConfiguration({ entry("a.flag", "true"), entry("a.flag", "off") }).flag(QStringLiteral("a.flag")));
    EXPECT_TRUE(GitConfiguration({ entry("a.flag", "off"), keyOnly("a.flag") }).flag(QStringLiteral("a.flag")));
}

TEST(GitConfigurationTest, LfsAndSigning)
{
    EXPECT_TRUE(GitConfiguration({ entry("filter.lfs.process", "git-lfs filter-process") }).lfsInstalled());
    EXPECT_FALSE(GitConfiguration({ entry("filter.lfs.process", "") }).lfsInstalled());
    EXPECT_FALSE(GitConfiguration({ keyOnly("filter.lfs.process") }).lfsInstalled());
    // A later empty value switches the filter off again; an earlier non-empty one does not count.
    EXPECT_FALSE(
        GitConfiguration({ entry("filter.lfs.process", "x"), entry("filter.lfs.process", "") }).lfsInstalled());
    EXPECT_FALSE(GitConfiguration().lfsInstalled());

    // The format matters only once commit.gpgsign is true; otherwise the answer is None. A missing
    // format means OpenPgp, and so does "SSH", because the format is compared with regard to case.
    const struct {
        QList<GitConfigEntry> entries;
        CommitSigning expected;
    } cases[] = {
        { { entry("commit.gpgsign", "true"), entry("gpg.format", "ssh") }, CommitSigning::Ssh },
        { { entry("commit.gpgsign", "true"), entry("gpg.format", "x509") }, CommitSigning::X509 },
        { { entry("commit.gpgsign", "true") }, CommitSigning::OpenPgp },
        { { keyOnly("commit.gpgsign"), entry("gpg.format", "SSH") }, CommitSigning::OpenPgp },
        { { entry("commit.gpgsign", "false"), entry("gpg.format", "ssh") }, CommitSigning::None },
        { { entry("gpg.format", "ssh") }, CommitSigning::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitConfiguration(c.entries).signing(), c.expected);
}

TEST(GitConfigurationTest, RemoteNamesAreDistinctAndSorted)
{
    // A remote is whatever stands between "remote." and ".url", dots included, so "remote.a.b.url"
    // gives "a.b". In "remote.url" the two parts would share a dot: they need 7 + 4 = 11
    // characters and the key has 10. A fetch or pushurl entry alone names no remote, and the
    // second origin url adds nothing.
    const GitConfiguration configuration({
        entry("remote.up.url", "u"),
        entry("remote.origin.url", "o"),
        entry("remote.origin.url", "o2"),
        entry("remote.origin.fetch", "+refs/heads/*:refs/remotes/origin/*"),
        entry("remote.url", "overlap"),
        entry("remote.a.b.url", "dotted"),
        entry("Remote.x.url", "case"),
        entry("remote.B.pushurl", "push only"),
    });
    EXPECT_EQ(configuration.remoteNames(), (QStringList { "a.b", "origin", "up" }));
    // With exactly 11 characters both parts fit and leave an empty name, which is still listed.
    EXPECT_EQ(GitConfiguration({ entry("remote..url", "empty name") }).remoteNames(), QStringList { QString() });
}

TEST(GitConfigurationTest, TransportOptionsOfOneRemoteInConfigurationOrder)
{
    // What follows "remote.origin." must be a known option name as a whole, so url, pruneTags and
    // the nested x.prune are left out. The bare proxy key gives an empty value.
    const GitConfiguration configuration({
        entry("remote.origin.url", "https://example.invalid/r.git"),
        entry("remote.origin.lfsurl", "https://lfs.invalid"),
        entry("remote.up.prune", "true"),
        entry("remote.origin.prune", "false"),
        keyOnly("remote.origin.proxy"),
        entry("remote.origin.pruneTags", "true"),
        entry("remote.origin.x.prune", "nested"),
    });
    // The result follows the entries and not the list of names: lfsurl comes before prune here,
    // although prune stands first in that list.
    EXPECT_EQ(configuration.transportOptions(QStringLiteral("origin")),
        (QList<GitTransportOption> { { QStringLiteral("lfsurl"), QStringLiteral("https://lfs.invalid") },
            { QStringLiteral("prune"), QStringLiteral("false") }, { QStringLiteral("proxy"), QString() } }));
    EXPECT_EQ(configuration.transportOptions(QStringLiteral("up")),
        (QList<GitTransportOption> { { QStringLiteral("prune"), QStringLiteral("true") } }));
    EXPECT_TRUE(configuration.transportOptions(QStringLiteral("none")).isEmpty());
    EXPECT_EQ(GitConfiguration::transportOptionNames(),
        (QStringList { "receivepack", "tagopt", "prune", "proxy", "proxyauthmethod", "lfsurl", "lfspushurl" }));
}

TEST(GitConfigurationTest, AnswersFromARealListing)
{
    const Orvo::Tests::TestRepository repository;
    const auto config = [&](const QString& key, const QString& value) {
        repository.git({ QStringLiteral("config"), key, value });
    };
    // Git lists this key as commit.gpgsign, the spelling that the exact lookup in signing needs.
    config(QStringLiteral("commit.gpgSign"), QStringLiteral("yes"));
    config(QStringLiteral("gpg.format"), QStringLiteral("ssh"));
    config(QStringLiteral("remote.origin.url"), QStringLiteral("/srv/origin.git"));
    config(QStringLiteral("remote.origin.prune"), QStringLiteral("true"));
    config(QStringLiteral("remote.backup.url"), QStringLiteral("/srv/backup.git"));

    // The listing is not limited to the repository's own file, so the expected remotes and the
    // missing LFS filter hold only while no other configuration that git reads adds them.
    const GitConfiguration configuration(GitConfigParser::parse(
        repository.git({ QStringLiteral("config"), QStringLiteral("--null"), QStringLiteral("--list") })
            .standardOutput));
    EXPECT_EQ(configuration.signing(), CommitSigning::Ssh);
    EXPECT_EQ(configuration.remoteNames(), (QStringList { "backup", "origin" }));
    EXPECT_EQ(configuration.transportOptions(QStringLiteral("origin")),
        (QList<GitTransportOption> { { QStringLiteral("prune"), QStringLiteral("true") } }));
    EXPECT_FALSE(configuration.lfsInstalled());
}
