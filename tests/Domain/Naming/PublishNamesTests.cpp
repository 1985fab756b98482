/*
 * Checks the rules for repository names in PublishNames from both sides: error explains why a
 * typed name is refused, and suggest turns arbitrary text into a name that isValid accepts.
 */
#include "Domain/Naming/PublishNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(PublishNamesTest, Error)
{
    const QString allowed = QStringLiteral("Use letters, digits, '.', '_' or '-' (up to 100 characters).");
    const QString ends = QStringLiteral("The name cannot start with '.' or '-', or end with '.' or '.git'.");
    // Surrounding spaces are ignored. A blank name gives no error text although isValid refuses
    // it, so an empty result from error alone does not mean the name can be used.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        { QStringLiteral("   "), QString() },
        { QStringLiteral("my-repo_1.0"), QString() },
        { QStringLiteral("  padded  "), QString() },
        { QStringLiteral("my repo"), allowed },
        { QString::fromUtf16(u"caf\u00E9"), allowed },
        { QString(100, u'a'), QString() },
        { QString(101, u'a'), allowed },
        { QStringLiteral(".hidden"), ends },
        { QStringLiteral("-x"), ends },
        { QStringLiteral("x."), ends },
        { QStringLiteral("x.GIT"), ends },
        { QStringLiteral(".git"), ends },
        { QStringLiteral("git"), QString() },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(PublishNames::error(entry.name), entry.expected) << entry.name.toStdString();
    EXPECT_FALSE(PublishNames::isValid(u"  "));
    EXPECT_TRUE(PublishNames::isValid(u"app"));
}

TEST(PublishNamesTest, SuggestAlwaysGivesAValidName)
{
    // Cleaning the end has to come after cutting to 100 characters, because the cut can expose a
    // new bad ending. For 95 x and "-.git-more" the cut leaves "-.git"; dropping ".git" and then
    // "-" gives the 95 x. Text with nothing usable falls back to "repository".
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        { QStringLiteral("  My Project (version 2).git "), QStringLiteral("My-Project-version-2") },
        { QStringLiteral("..."), QStringLiteral("repository") },
        { QString(), QStringLiteral("repository") },
        { QStringLiteral(".git"), QStringLiteral("git") },
        { QStringLiteral("a.git.git"), QStringLiteral("a") },
        { QString::fromUtf16(u"\u65E5\u672C"), QStringLiteral("repository") },
        { QStringLiteral("a\tb\nc"), QStringLiteral("a-b-c") },
        { QString(150, u'x'), QString(100, u'x') },
        { QString(96, u'x') + QStringLiteral(".gitzzzz"), QString(96, u'x') },
        { QString(95, u'x') + QStringLiteral("-.git-more"), QString(95, u'x') },
    };
    for (const auto& entry : cases) {
        const QString suggested = PublishNames::suggest(entry.text);
        EXPECT_EQ(suggested, entry.expected) << entry.text.toStdString();
        EXPECT_TRUE(PublishNames::isValid(suggested)) << suggested.toStdString();
    }
}
