/*
 * Fixes how raw git output becomes text and numbers. The lenient forms put U+FFFD where bytes are
 * not valid UTF-8, while the strict forms throw. The forms also differ in what they cut off: a run
 * of trailing line ends, a single line end, or everything around the first line. The decimal cases
 * run through the overload for bytes and the one for text with the same expectations, so a change
 * to one has to be made in the other.
 */
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

const QString replacement(QChar(0xFFFD));
// A leading mark is expected to stay in the text, so a decoder that strips it by default does not
// fit here.
const QString byteOrderMark(QChar(0xFEFF));

} // namespace

TEST(GitBytesTest, TextRemovesOnlyTrailingLineEnds)
{
    // Trailing CR and LF go in any mix, so "a\nb\n\r\r" gives "a\nb", but the first other
    // character stops the removal and "abc \t\n" keeps its space and tab. The byte order mark
    // literal is split because a hex escape takes in all hex digits after it, and "\xBFabc" would
    // be read as one escape.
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
    // The input is shown as hex on failure, since it may hold line ends and bytes that are not
    // text.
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
        // The same bytes give a different exception type from each strict form, so a caller that
        // catches by type depends on which one it uses.
        EXPECT_THROW(GitBytes::strictText(bytes), DecodingException) << bytes.toHex().toStdString();
        EXPECT_THROW(GitBytes::strictLine(bytes), ArgumentException) << bytes.toHex().toStdString();
    }
    // Valid input still loses its trailing CR LF in the strict form, and the mark in the next
    // check is kept as in the lenient one.
    EXPECT_EQ(GitBytes::strictText("caf\xC3\xA9\r\n"), QStringLiteral("caf") + QChar(0xE9));
    EXPECT_EQ(GitBytes::strictText("\xEF\xBB\xBFx"), byteOrderMark + QStringLiteral("x"));
    EXPECT_EQ(GitBytes::strictText(""), QString());
}

TEST(GitBytesTest, FirstLineIsTheFirstLineOfTheTrimmedOutput)
{
    // White space around the whole output goes before the line is picked, so blank lines at the
    // start are skipped: "\n\n  \r\nfirst\nsecond" gives "first". Carriage returns left before the
    // line feed go too, as in "one\r\r\ntwo".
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
    // One line end is LF, CR LF or a lone CR. In "word\n\r" the final CR is that line end, so the
    // LF before it stays; in "word\n\n" only the second LF goes. Spaces are kept.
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
    // This has to stop the test when it fails, because the comparison below uses size - 2 as a
    // length, which must be at least 1 to prove that a replacement stands between the letters.
    ASSERT_GE(cut.size(), 3);
    EXPECT_TRUE(cut.startsWith(u'a') && cut.endsWith(u'z'));
    // Decoders may give one replacement for the cut-off bytes E2 82 or one for each, so the middle
    // is compared with a string of its own length.
    EXPECT_EQ(cut.mid(1, cut.size() - 2), QString(cut.size() - 2, QChar(0xFFFD)));
    // FF and FE can never occur in UTF-8, so each is an invalid sequence by itself and the count
    // is fixed at two.
    EXPECT_EQ(GitBytes::decodeLenient("\xFF\xFEx"), replacement + replacement + QStringLiteral("x"));
    EXPECT_EQ(GitBytes::decodeLenient("x\xEF\xBB\xBF"), QStringLiteral("x") + byteOrderMark);
    // The length is passed because the constructor would otherwise stop at the NUL, which has to
    // come through as a character.
    EXPECT_EQ(GitBytes::decodeLenient(QByteArray("a\0b", 3)), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

namespace {

// One text read as a 64-bit decimal number, both as git's bytes and as text.
struct DecimalCase {
    const char* name;
    const char* text;
    DecimalRules<qint64> rules;
    // Empty both for text that is not a number and for a number out of range; tooLarge tells the
    // two apart.
    std::optional<qint64> value;
    bool tooLarge;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter. PrintToString
// quotes and escapes the text, so a trailing line feed or an empty text can be seen.
[[maybe_unused]] void PrintTo(const DecimalCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.text) << (test.rules.sign ? ", signed" : "") << ", limit "
         << test.rules.limit;
}

class GitBytesDecimal : public testing::TestWithParam<DecimalCase> { };

constexpr qint64 largest = std::numeric_limits<qint64>::max();
// Without settings a sign is refused and the limit is the largest value of the type.
constexpr DecimalRules<qint64> plain {};
constexpr DecimalRules<qint64> withSign { .sign = true };
constexpr DecimalRules<qint64> upToHundred { .limit = 100 };
// With a sign, the negative side reaches one further than the limit, as in two's complement: a
// limit of 100 allows -101 to 100. The same rule lets the smallest qint64 through under the
// default limit.
constexpr DecimalRules<qint64> signedUpToHundred { .sign = true, .limit = 100 };

TEST_P(GitBytesDecimal, ReadsDigitsOnlyUnderTheRules)
{
    const DecimalCase& test = GetParam();
    const Decimal<qint64> fromBytes = GitBytes::decimal<qint64>(QByteArrayView(test.text), test.rules);
    EXPECT_EQ(fromBytes.value, test.value);
    EXPECT_EQ(fromBytes.tooLarge, test.tooLarge);
    const Decimal<qint64> fromText = GitBytes::decimal<qint64>(QString::fromUtf8(test.text), test.rules);
    EXPECT_EQ(fromText.value, test.value);
    EXPECT_EQ(fromText.tooLarge, test.tooLarge);
}

// The text is judged from left to right. "99999999999999999999x" is too large because the limit is
// passed before the letter is reached, "x99999999999999999999" is not a number from the start, and
// "100x" only reaches its limit of 100, so the letter decides. Leading zeros do not count towards
// the limit, however many there are. The smallest value is written as -largest - 1 because its
// positive counterpart does not fit the type.
INSTANTIATE_TEST_SUITE_P(Cases, GitBytesDecimal,
    testing::Values(DecimalCase { "Empty", "", plain, std::nullopt, false },
        DecimalCase { "Zero", "0", plain, 0, false }, DecimalCase { "Digits", "42", plain, 42, false },
        DecimalCase { "LeadingZeros", "007", plain, 7, false },
        DecimalCase { "ManyLeadingZerosUnderTheLimit", "0000000000000000000000100", upToHundred, 100, false },
        DecimalCase { "PlusWithoutSignRule", "+5", plain, std::nullopt, false },
        DecimalCase { "MinusWithoutSignRule", "-5", plain, std::nullopt, false },
        DecimalCase { "Plus", "+5", withSign, 5, false }, DecimalCase { "Minus", "-5", withSign, -5, false },
        DecimalCase { "MinusZero", "-0", withSign, 0, false },
        DecimalCase { "SignAlone", "-", withSign, std::nullopt, false },
        DecimalCase { "TwoSigns", "--5", withSign, std::nullopt, false },
        DecimalCase { "SignAfterDigits", "5-", withSign, std::nullopt, false },
        DecimalCase { "LeadingSpace", " 5", plain, std::nullopt, false },
        DecimalCase { "TrailingSpace", "5 ", plain, std::nullopt, false },
        DecimalCase { "TrailingLineEnd", "5\n", plain, std::nullopt, false },
        DecimalCase { "TrailingLetter", "5x", plain, std::nullopt, false },
        DecimalCase { "LeadingLetter", "x5", plain, std::nullopt, false },
        DecimalCase { "Fraction", "1.5", plain, std::nullopt, false },
        DecimalCase { "Hexadecimal", "0x10", plain, std::nullopt, false },
        DecimalCase { "ArabicIndicDigit", "\u0663", plain, std::nullopt, false },
        DecimalCase { "FullwidthDigit", "\uFF13", plain, std::nullopt, false },
        DecimalCase { "AtTheLimit", "100", upToHundred, 100, false },
        DecimalCase { "OnePastTheLimit", "101", upToHundred, std::nullopt, true },
        DecimalCase { "NegativeOnePastTheLimit", "-101", signedUpToHundred, -101, false },
        DecimalCase { "NegativeTwoPastTheLimit", "-102", signedUpToHundred, std::nullopt, true },
        DecimalCase { "PositiveOnePastTheLimit", "+101", signedUpToHundred, std::nullopt, true },
        DecimalCase { "ZeroLimit", "1", DecimalRules<qint64> { .limit = 0 }, std::nullopt, true },
        DecimalCase { "Largest", "9223372036854775807", plain, largest, false },
        DecimalCase { "PastTheLargest", "9223372036854775808", plain, std::nullopt, true },
        DecimalCase { "Smallest", "-9223372036854775808", withSign, -largest - 1, false },
        DecimalCase { "PastTheSmallest", "-9223372036854775809", withSign, std::nullopt, true },
        DecimalCase { "TooLargeBeforeALetter", "99999999999999999999x", plain, std::nullopt, true },
        DecimalCase { "LetterBeforeTooLarge", "x99999999999999999999", plain, std::nullopt, false },
        DecimalCase { "LetterAfterTheLimitWasReached", "100x", upToHundred, std::nullopt, false }),
    Orvo::Tests::CaseName());

} // namespace

TEST(GitBytesTest, DecimalLimitsFollowTheType)
{
    // The default limit comes from the type asked for: 2147483647 is read as an int, and one more
    // is too large.
    EXPECT_EQ(GitBytes::decimal<int>(QStringView(u"2147483647")).value, 2147483647);
    EXPECT_TRUE(GitBytes::decimal<int>(QStringView(u"2147483648")).tooLarge);
    EXPECT_EQ(GitBytes::decimal<int>(QByteArrayView("-2147483648"), { .sign = true }).value, -2147483647 - 1);
    EXPECT_TRUE(GitBytes::decimal<int>(QByteArrayView("-2147483649"), { .sign = true }).tooLarge);
    EXPECT_EQ(
        GitBytes::decimal<quint64>(QByteArrayView("18446744073709551615")).value, std::numeric_limits<quint64>::max());
    EXPECT_TRUE(GitBytes::decimal<quint64>(QByteArrayView("18446744073709551616")).tooLarge);
    // A sign means nothing to an unsigned number: it is not one.
    EXPECT_EQ(GitBytes::decimal<quint64>(QByteArrayView("+5"), { .sign = true }).value, std::nullopt);
}
