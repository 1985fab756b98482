#include "Infrastructure/Git/Parsing/GitBytes.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

const QString replacement(QChar(0xFFFD));
const QString byteOrderMark(QChar(0xFEFF));

} // namespace

TEST(GitBytesTest, TextRemovesOnlyTrailingLineEnds)
{
    const struct {
        QByteArray input;
        QString expected;
    } cases[] = {
        { "abc\r\n\n", QStringLiteral("abc") },
        { " abc ", QStringLiteral(" abc ") },
        { "", QString() },
        { "\n\r\n", QString() },
        { "a\nb\n\r\r", QStringLiteral("a\nb") },
        { "abc \t\n", QStringLiteral("abc \t") },
        { "a\xFF", QStringLiteral("a") + replacement },
        { "\xEF\xBB\xBF"
          "abc\n",
            byteOrderMark + QStringLiteral("abc") },
        { "caf\xC3\xA9\n", QStringLiteral("caf") + QChar(0xE9) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitBytes::text(c.input), c.expected) << c.input.toHex().toStdString();
}

TEST(GitBytesTest, StrictFormsFailOnInvalidUtf8)
{
    const QByteArray invalid[] = {
        "a\xFF", // not a UTF-8 byte
        "a\xE2\x82", // cut-off sequence
        "\xC0\xAF", // overlong
        "\xED\xA0\x80", // encoded surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\x80line\n", // stray continuation byte
    };
    for (const QByteArray& bytes : invalid) {
        EXPECT_THROW(GitBytes::strictText(bytes), DecodingException) << bytes.toHex().toStdString();
        EXPECT_THROW(GitBytes::strictLine(bytes), ArgumentException) << bytes.toHex().toStdString();
    }
    EXPECT_EQ(GitBytes::strictText("caf\xC3\xA9\r\n"), QStringLiteral("caf") + QChar(0xE9));
    EXPECT_EQ(GitBytes::strictText("\xEF\xBB\xBFx"), byteOrderMark + QStringLiteral("x"));
    EXPECT_EQ(GitBytes::strictText(""), QString());
}

TEST(GitBytesTest, FirstLineIsTheFirstLineOfTheTrimmedOutput)
{
    const struct {
        QByteArray input;
        QString expected;
    } cases[] = {
        { "git version 2.47.3\r\nsecond\r\n", QStringLiteral("git version 2.47.3") },
        { "\n\n  \r\nfirst\nsecond", QStringLiteral("first") },
        { "  only  ", QStringLiteral("only") },
        { "one\r\r\ntwo", QStringLiteral("one") },
        { "", QString() },
        { "\xFF\n", replacement },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitBytes::firstLine(c.input), c.expected) << c.input.toHex().toStdString();
}

TEST(GitBytesTest, StrictLineRemovesOneLineEnd)
{
    const struct {
        QByteArray input;
        QString expected;
    } cases[] = {
        { "word\r\n", QStringLiteral("word") },
        { "word\n\n", QStringLiteral("word\n") },
        { "word\r", QStringLiteral("word") },
        { "word\n\r", QStringLiteral("word\n") },
        { " word \n", QStringLiteral(" word ") },
        { "word", QStringLiteral("word") },
        { "", QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitBytes::strictLine(c.input), c.expected) << c.input.toHex().toStdString();
}

TEST(GitBytesTest, LenientDecodeReplacesEachInvalidSequence)
{
    // A cut-off sequence becomes replacement characters, however many, and decoding goes on.
    const QString cut = GitBytes::decodeLenient("a\xE2\x82z");
    ASSERT_GE(cut.size(), 3);
    EXPECT_TRUE(cut.startsWith(u'a') && cut.endsWith(u'z'));
    EXPECT_EQ(cut.mid(1, cut.size() - 2), QString(cut.size() - 2, QChar(0xFFFD)));
    EXPECT_EQ(GitBytes::decodeLenient("\xFF\xFEx"), replacement + replacement + QStringLiteral("x"));
    EXPECT_EQ(GitBytes::decodeLenient("x\xEF\xBB\xBF"), QStringLiteral("x") + byteOrderMark);
    EXPECT_EQ(GitBytes::decodeLenient(QByteArray("a\0b", 3)), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}
