/*
 * Checks four small rule sets for names and short texts: tags, plain names, stash messages and
 * files that can run. They share no state, and their tests can run in any order. The cases
 * concentrate on white space, length limits and, for files, on which part of the path decides.
 */
#include "Domain/Naming/FileNames.h"
#include "Domain/Naming/PlainNames.h"
#include "Domain/Naming/StashMessages.h"
#include "Domain/Naming/TagNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(TagNamesTest, TrimsAndUsesTheTagWord)
{
    // Blank input gives no error text, yet isValid refuses an empty name, so both are needed.
    EXPECT_EQ(TagNames::error(u"   "), QString());
    EXPECT_EQ(TagNames::error(u" v1.0 "), QString());
    EXPECT_EQ(TagNames::error(u"v 1"), QStringLiteral("Tag names cannot contain spaces."));
    EXPECT_EQ(TagNames::error(u"v1.lock"),
        QStringLiteral("A tag name cannot start with '-' or '/', or end with '/', '.' or '.lock'."));
    EXPECT_TRUE(TagNames::isValid(u"v1.0"));
    EXPECT_FALSE(TagNames::isValid(u""));
    EXPECT_FALSE(TagNames::isValid(u"v1^"));
}

TEST(PlainNamesTest, IsValid)
{
    EXPECT_TRUE(PlainNames::isValid(QStringLiteral("octocat"), 200));
    // Outer spaces are allowed, but a name made up of white space is not.
    EXPECT_TRUE(PlainNames::isValid(QStringLiteral(" spaced name "), 200));
    EXPECT_FALSE(PlainNames::isValid(QString(), 200));
    EXPECT_FALSE(PlainNames::isValid(std::optional<QString>(), 200));
    EXPECT_FALSE(PlainNames::isValid(QStringLiteral("  \t "), 200));
    EXPECT_FALSE(PlainNames::isValid(QStringLiteral("a\nb"), 200));
    EXPECT_FALSE(PlainNames::isValid(QStringLiteral("a") + QChar(0), 200));
    EXPECT_TRUE(PlainNames::isValid(QString(200, u'a'), 200));
    EXPECT_FALSE(PlainNames::isValid(QString(201, u'a'), 200));
}

TEST(StashMessagesTest, IsValid)
{
    // An empty or blank message is valid. The check for a leading '-' looks past spaces, so " -x"
    // fails like "-x".
    EXPECT_TRUE(StashMessages::isValid(u""));
    EXPECT_TRUE(StashMessages::isValid(u"fix -x"));
    EXPECT_FALSE(StashMessages::isValid(u" -x"));
    EXPECT_FALSE(StashMessages::isValid(u"-x"));
    EXPECT_FALSE(StashMessages::isValid(u"line\nbreak"));
    EXPECT_TRUE(StashMessages::isValid(QString(1024, u'a')));
    EXPECT_FALSE(StashMessages::isValid(QString(1025, u'a')));
    EXPECT_TRUE(StashMessages::isValid(u"   "));
}

TEST(FileNamesTest, Runs)
{
    // Only the last dot of the last path part counts, without case: "archive.tar.gz" is judged by
    // "gz" and "dir.exe/readme" has no extension.
    const struct {
        const char* path;
        bool expected;
    } cases[] = {
        { "tools/Setup.EXE", true },
        { "notes.txt", false },
        { "run.sh", true },
        { "a.b/notes", false },
        { "x.desktop", true },
        { "app.AppImage", true },
        { "archive.tar.gz", false },
        { ".bashrc", false },
        { "dir.exe/readme", false },
        { "script.PY", true },
        { "trailing.", false },
        { "", false },
    };
    // Changing the list of extensions means updating this number too.
    EXPECT_EQ(FileNames::runningExtensions().size(), 56);
    for (const auto& entry : cases)
        EXPECT_EQ(FileNames::runs(GitPath(QByteArray(entry.path))), entry.expected) << entry.path;
    // Bytes that are not UTF-8 in a folder name do not stop the extension from being found.
    EXPECT_TRUE(FileNames::runs(GitPath(QByteArray("bad\xff/name.bat"))));
}
