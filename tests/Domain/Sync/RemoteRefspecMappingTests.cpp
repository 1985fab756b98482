#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

struct ParseCase {
    const char* name;
    const char* refspec;
    const char* remote;
    std::optional<RemoteRefspecMapping> expected;
};

[[maybe_unused]] void PrintTo(const ParseCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.refspec << " of " << test.remote;
}

class RemoteRefspecMappingParse : public testing::TestWithParam<ParseCase> { };

TEST_P(RemoteRefspecMappingParse, AcceptsOnlyBranchesIntoTheRemotesNamespace)
{
    EXPECT_EQ(RemoteRefspecMapping::parse(QString::fromUtf8(GetParam().refspec), QString::fromUtf8(GetParam().remote)),
        GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteRefspecMappingParse,
    testing::Values(ParseCase { "ForcedWildcard", "+refs/heads/*:refs/remotes/origin/*", "origin",
                        RemoteRefspecMapping { .source = "refs/heads/*", .destination = "refs/remotes/origin/*" } },
        ParseCase { "DoublePlus", "++refs/heads/main:refs/remotes/origin/main", "origin",
            RemoteRefspecMapping { .source = "refs/heads/main", .destination = "refs/remotes/origin/main" } },
        ParseCase { "OtherRemote", "+refs/heads/*:refs/remotes/origin/*", "upstream", std::nullopt },
        ParseCase { "WildcardOnOneSide", "refs/heads/*:refs/remotes/origin/main", "origin", std::nullopt },
        ParseCase { "Tags", "refs/tags/*:refs/tags/*", "origin", std::nullopt },
        ParseCase { "NoDestination", "refs/heads/*", "origin", std::nullopt },
        ParseCase { "ThreeParts", "refs/heads/*:refs/remotes/origin/*:x", "origin", std::nullopt },
        ParseCase { "HeadsFolderItself", "refs/heads:refs/remotes/origin/x", "origin", std::nullopt },
        ParseCase { "Empty", "", "", std::nullopt }, ParseCase { "OnlyPlusSigns", "+++", "origin", std::nullopt },
        ParseCase { "OnlyColon", ":", "origin", std::nullopt }),
    Orvo::Tests::CaseName());

TEST(RemoteRefspecMappingTest, MapsBetweenBranchesAndTrackingRefs)
{
    const RemoteRefspecMapping mapping
        = *RemoteRefspecMapping::parse(u"+refs/heads/*:refs/remotes/origin/*", u"origin");
    EXPECT_EQ(mapping.sourceFor(u"refs/remotes/origin/a/b"), QString("refs/heads/a/b"));
    EXPECT_EQ(mapping.sourceFor(u"refs/remotes/other/a"), std::nullopt);
    EXPECT_EQ(mapping.destinationFor(u"refs/heads/main"), QString("refs/remotes/origin/main"));
    EXPECT_EQ(mapping.destinationFor(u"refs/tags/v1"), std::nullopt);
    EXPECT_EQ(mapping.destinationFor(u"refs/heads/"), QString("refs/remotes/origin/"));
}

TEST(RemoteRefspecMappingTest, MapHandlesExactNamesAndMiddleWildcards)
{
    EXPECT_EQ(RemoteRefspecMapping::map(u"refs/heads/main", u"refs/heads/main", u"x"), QString("x"));
    EXPECT_EQ(RemoteRefspecMapping::map(u"refs/heads/mai", u"refs/heads/main", u"x"), std::nullopt);
    EXPECT_EQ(RemoteRefspecMapping::map(u"refs/heads/a-b/x", u"refs/heads/*/x", u"t/*/y"), QString("t/a-b/y"));
    // The prefix and suffix may not overlap.
    EXPECT_EQ(RemoteRefspecMapping::map(u"ab", u"ab*b", u"*"), std::nullopt);
    EXPECT_EQ(RemoteRefspecMapping::map(u"", u"*", u"[*]"), QString("[]"));
    EXPECT_EQ(RemoteRefspecMapping::map(u"a", u"**", u"*"), std::nullopt);
}

} // namespace

namespace {

TEST(RemoteRefspecMappingTest, HostileTextNeverBreaksTheRules)
{
    const QStringList texts = { QString(), "*", "**", ":", "+", "+:*", "*:*", "refs/heads/*:refs/remotes/*/*",
        QString(3, QChar(0)), QString::fromUtf8("refs/heads/\xf0\x9f\x98\x80*:refs/remotes/o/*"), QString(5000, u'*'),
        "refs/heads/" + QString(3000, u'a') + ":refs/remotes/o/" + QString(10, u'*') };
    for (const QString& refspec : texts) {
        for (const QString& other : texts) {
            const std::optional<RemoteRefspecMapping> mapping = RemoteRefspecMapping::parse(refspec, other);
            if (mapping) {
                EXPECT_TRUE(mapping->source.startsWith("refs/heads/"));
                (void)mapping->sourceFor(other);
                (void)mapping->destinationFor(other);
            }
            const std::optional<QString> mapped = RemoteRefspecMapping::map(refspec, other, refspec);
            if (!other.contains(u'*')) {
                EXPECT_EQ(mapped.has_value(), refspec == other);
            }
        }
    }
}

} // namespace
