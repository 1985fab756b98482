/*
 * Checks the two steps that prepare a message for Git: forGit normalises line ends, and
 * commentChar picks a character that Git will not mistake for the start of a comment line.
 */
#include "Domain/Naming/MessageLines.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(MessageLinesTest, GivesGitLineFeedsOnly)
{
    // One carriage return goes per line feed, so "\r\r\n" becomes "\r\n"; a lone one inside a line
    // stays.
    EXPECT_EQ(MessageLines::forGit(QStringLiteral("a\r\nb\rc\n\r\n\r\r\n")), QStringLiteral("a\nb\rc\n\n\r\n"));
    EXPECT_EQ(MessageLines::forGit(QString()), QString());
}

TEST(MessageLinesTest, PicksTheFirstCommentCharacterNoLineBeginsWith)
{
    // Candidates are tried in the order # ; @ ! $ % ^ & | : and an indented '#' does not count.
    // When lines begin with all ten, there is no value.
    const struct {
        const char16_t* message;
        std::optional<QString> expected;
    } cases[] = {
        { u"", QStringLiteral("#") },
        { u"Subject\n\n  # indented", QStringLiteral("#") },
        { u"# one\n; two\nthree", QStringLiteral("@") },
        { u"\n#\r\n", QStringLiteral(";") },
        { u"#\n;\n@\n!\n$\n%\n^\n&\n|", QStringLiteral(":") },
        { u"#\n;\n@\n!\n$\n%\n^\n&\n|\n:", std::nullopt },
        { u":\n|\n&\n^\n%\n$\n!\n@\n;\n#x", std::nullopt },
    };
    for (const auto& entry : cases) {
        const QString message = QString::fromUtf16(entry.message);
        EXPECT_EQ(MessageLines::commentChar(message), entry.expected) << message.toStdString();
    }
}

TEST(MessageLinesTest, HostileMessagesAreHandled)
{
    QString hostile = QString(QChar(u'\0')) + QChar(0xD800) + QStringLiteral("\n\r\n") + QChar(0xDFFF);
    EXPECT_EQ(MessageLines::commentChar(hostile), QStringLiteral("#"));
    EXPECT_EQ(MessageLines::forGit(hostile).size(), hostile.size() - 1);
    EXPECT_EQ(MessageLines::commentChar(QString(1'000'000, u'\n') + u'#'), QStringLiteral(";"));
}
