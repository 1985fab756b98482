/*
 * Checks RemoteNames, which adds to the general ref rules that a new remote must not collide with
 * an existing one. Since overlap compares whole parts between slashes without regard to case,
 * error can also name the remote that stands in the way.
 */
#include "Domain/Naming/RemoteNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(RemoteNamesTest, Error)
{
    // "upstream/x" is there to test the nested direction: a new "upstream" would contain its
    // tracking branches, just as "origin/main" would lie inside those of "origin". "originals" is
    // free because sharing leading letters is not enough.
    const QStringList existing = { QStringLiteral("origin"), QStringLiteral("upstream/x") };
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        { QString(), QStringLiteral("Enter a remote name such as origin.") },
        { QStringLiteral("origin/main"),
            QStringLiteral(
                "Remote origin would share its remote-tracking branches with this name. Choose another name.") },
        { QStringLiteral("ORIGIN"), QStringLiteral("A remote named origin already exists. Choose another name.") },
        { QStringLiteral("upstream"),
            QStringLiteral(
                "Remote upstream/x would share its remote-tracking branches with this name. Choose another name.") },
        { QStringLiteral("fork"), QString() },
        { QStringLiteral("originals"), QString() },
        { QStringLiteral(" fork"), QStringLiteral("Remote names cannot contain spaces.") },
        { QStringLiteral("-upload-pack=x"),
            QStringLiteral("A remote name cannot start with '-' or '/', or end with '/', '.' or '.lock'.") },
        { QStringLiteral("a\nb"), QStringLiteral("Remote names cannot contain spaces.") },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RemoteNames::error(entry.name, existing), entry.expected) << entry.name.toStdString();
}

TEST(RemoteNamesTest, OverlapAndTaken)
{
    EXPECT_TRUE(RemoteNames::overlap(u"a", u"A"));
    EXPECT_TRUE(RemoteNames::overlap(u"a", u"a/b"));
    EXPECT_TRUE(RemoteNames::overlap(u"a/b", u"a"));
    EXPECT_FALSE(RemoteNames::overlap(u"a", u"ab"));
    EXPECT_FALSE(RemoteNames::overlap(u"a/b", u"a/c"));
    // The first overlapping entry in list order is returned, so "X" wins over the exact match
    // "x/y" that comes later.
    EXPECT_EQ(RemoteNames::taken(u"x/y", { QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("x/y") }),
        QStringLiteral("X"));
    EXPECT_EQ(RemoteNames::taken(u"x", { QStringLiteral("a") }), std::nullopt);
    EXPECT_TRUE(RemoteNames::isValid(u"origin"));
    EXPECT_FALSE(RemoteNames::isValid(u""));
}
