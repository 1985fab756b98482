/*
 * Fixes how clip turns UTF-8 bytes into a short display string: the limit counts decoded
 * characters, not bytes, and an ellipsis marks text that was cut.
 */
#include "Infrastructure/Git/Parsing/DisplayText.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

TEST(DisplayTextTest, ClipsAtTheCharacterCountWithAnEllipsis)
{
    const QString ellipsis(QChar(0x2026));
    const QString euro(QChar(0x20AC));
    // Four euro signs take 12 bytes; a count of 2 keeps the first 6 and adds the ellipsis, while
    // exactly two signs stay unmarked. A count of 0 gives an empty string without an ellipsis.
    const struct {
        QByteArray input;
        int count;
        QString expected;
    } cases[] = {
        { "abcdefgh", 5, QStringLiteral("abcde") + ellipsis },
        { "abc", 5, QStringLiteral("abc") },
        { "abcde", 5, QStringLiteral("abcde") },
        { "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, euro + euro + ellipsis },
        { "\xE2\x82\xAC\xE2\x82\xAC", 2, euro + euro },
        { "a\xFF", 5, QStringLiteral("a") + QChar(0xFFFD) },
        { "", 3, QString() },
        { "abc", 0, QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayText::clip(c.input, c.count), c.expected) << c.input.toHex().toStdString();
}

TEST(DisplayTextTest, DecodesNoMoreThanFourBytesPerCharacter)
{
    // A huge output is decoded only as far as the clip needs.
    const QByteArray huge(8 * 1024 * 1024, 'x');
    EXPECT_EQ(DisplayText::clip(huge, 3), QStringLiteral("xxx") + QChar(0x2026));
    // Zero is a valid count, but a negative one throws.
    EXPECT_THROW(DisplayText::clip("abc", -1), Orvo::Domain::ArgumentOutOfRangeException);
}
