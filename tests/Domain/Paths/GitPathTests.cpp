/*
 * Checks how object ids and paths from Git are validated, compared and shown. A GitPath keeps the
 * raw bytes as its identity, while its display text may lose information. LocalPaths and
 * WorkingFile deal with folders on disk, so their tests turn on separators, white space and
 * relative roots.
 */
#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Paths/WorkingFile.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Orvo::Domain;

TEST(GitObjectIdTest, ValidatesFullIdsAndAbbreviations)
{
    // Mixed case shows that both cases of hex digits count. A full id has 40 or 64 digits, so 39
    // and 41 fail; an abbreviation may have 7 to 64.
    const QString id = QStringLiteral("ABCDEF0123456789abcdef0123456789abcdef01");
    EXPECT_TRUE(GitObjectId::isValid(id));
    EXPECT_TRUE(GitObjectId::isValid(QByteArrayView(id.toLatin1())));
    EXPECT_FALSE(GitObjectId::isValid(QString(id).replace(3, 1, u'g')));
    EXPECT_FALSE(GitObjectId::isValid(id.left(39)));
    EXPECT_FALSE(GitObjectId::isValid(id + u'0'));
    EXPECT_TRUE(GitObjectId::isValid(QString(64, u'a')));
    EXPECT_TRUE(GitObjectId::isAbbreviation(QString(7, u'a')));
    EXPECT_TRUE(GitObjectId::isAbbreviation(QString(64, u'a')));
    EXPECT_FALSE(GitObjectId::isAbbreviation(QString(6, u'a')));
    EXPECT_FALSE(GitObjectId::isAbbreviation(QString(65, u'a')));
    EXPECT_EQ(GitObjectId::shortId(QStringLiteral("abc"), 7), QStringLiteral("abc"));
    EXPECT_TRUE(GitObjectId::isZero(QString(40, u'0')));
    // No id at all is treated like the all-zero id.
    EXPECT_TRUE(GitObjectId::isZero(QString()));
    EXPECT_THROW(GitObjectId::validate(QStringLiteral("xyz")), FormatException);
}

TEST(GitPathTest, InvalidUtf8KeepsBytesAndShowsReplacement)
{
    // The key is the bytes in upper-case hex, 'f' being 66, so it stays exact where the display
    // text shows U+FFFD.
    const GitPath path(QByteArray("f\xFF", 2));
    EXPECT_EQ(path.display(), QStringLiteral("f") + QChar(0xFFFD));
    EXPECT_FALSE(path.isDisplayable());
    EXPECT_EQ(path.key(), QStringLiteral("66FF"));
}

TEST(GitPathTest, EscapesControlAndDirectionCharacters)
{
    EXPECT_EQ(GitPath(QByteArray("a\tb")).displayEscaped(), QStringLiteral("a\\tb"));
    // U+202E reverses the direction of the text after it and could make a name look different, so
    // it is written out as an escape.
    EXPECT_EQ(GitPath::fromText(QStringLiteral("x") + QChar(0x202E)).displayEscaped(), QStringLiteral("x\\u202E"));
    // The backslash is doubled so that one in the name cannot be read as the start of an escape.
    EXPECT_EQ(GitPath::fromText(QStringLiteral("a\\b\x01")).displayEscaped(), QStringLiteral("a\\\\b\\u0001"));
}

TEST(GitPathTest, EqualBytesAreTheSamePathAndSortByBytes)
{
    const GitPath a(QByteArray("dir/x"));
    const GitPath b(QByteArray("dir/") + QByteArray("x"));
    EXPECT_TRUE(a.isSame(b));
    EXPECT_EQ(a.key(), b.key());
    EXPECT_TRUE(GitPath::byteOrderLess(GitPath(QByteArray("B.txt")), GitPath(QByteArray("a.txt"))));
    EXPECT_TRUE(GitPath::byteOrderLess(GitPath(QByteArray("a")), GitPath(QByteArray("ab"))));
    // Bytes have to be compared as unsigned: 0xC3 sorts after 'a' (0x61), but as a signed char it
    // would be negative and come first.
    EXPECT_TRUE(GitPath::byteOrderLess(GitPath(QByteArray("a")), GitPath(QByteArray("\xC3\xA9"))));
}

TEST(LocalPathsTest, TrailingSeparatorDoesNotMatter)
{
    EXPECT_TRUE(LocalPaths::same(QStringLiteral("/tmp/Repo/"), QStringLiteral("/tmp/Repo")));
    EXPECT_FALSE(LocalPaths::same(QStringLiteral("/tmp/Repo"), QStringLiteral("/tmp/repo")));
    // U+0000 cannot occur in a real path; the key is then the trimmed text.
    const QString illegal = QStringLiteral("  bad") + QChar(0) + QStringLiteral("path  ");
    EXPECT_EQ(LocalPaths::key(illegal), illegal.trimmed());
}

TEST(LocalPathsTest, WhiteSpaceBelongsToTheFolderName)
{
    EXPECT_FALSE(LocalPaths::same(QStringLiteral("/data/a "), QStringLiteral("/data/a")));
    EXPECT_FALSE(LocalPaths::same(QStringLiteral(" /data/a"), QStringLiteral("/data/a")));
    // Just the separator goes; the space before it belongs to the folder name.
    EXPECT_EQ(LocalPaths::key(QStringLiteral("/data/a /")), QStringLiteral("/data/a "));
}

TEST(WorkingFileTest, JoinsTheFullRootWithTheDisplayedPath)
{
    const GitPath nested(QByteArray("dir/file.txt"));
    EXPECT_EQ(WorkingFile::pathIn(QStringLiteral("/repo"), nested), QStringLiteral("/repo/dir/file.txt"));
    // The root is made absolute and normalised before joining: "./sub/..//" collapses to nothing.
    EXPECT_EQ(WorkingFile::pathIn(QStringLiteral("/repo/./sub/..//"), nested), QStringLiteral("/repo/dir/file.txt"));
    EXPECT_EQ(WorkingFile::pathIn(QStringLiteral("relative"), nested),
        QDir::currentPath() + QStringLiteral("/relative/dir/file.txt"));
    // The path is built from the display text, so the invalid byte becomes U+FFFD and no longer
    // matches the bytes Git holds.
    EXPECT_EQ(WorkingFile::pathIn(QStringLiteral("/repo"), GitPath(QByteArray("f\xff"))),
        QStringLiteral("/repo/f") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(WorkingFile::pathIn(QStringLiteral("/repo"), GitPath(QByteArray("a b "))), QStringLiteral("/repo/a b "));
}
