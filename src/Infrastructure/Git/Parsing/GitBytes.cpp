/*
 * Turns raw git bytes into text and numbers. The decoding methods all rest on two decoders:
 * decodeLenient, which hands over to the domain layer so bad bytes do not stop it, and
 * decodeStrict, which throws; the text and line methods add only their own trimming of line ends.
 * Both decimal overloads share one digit loop, readDecimal, which reads bytes and UTF-16 text
 * through the two unitAt overloads. Nothing here keeps state between calls.
 */
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include "Domain/Paths/GitPath.h"

#include "Domain/Errors/OrvoException.h"

#include <QStringDecoder>

#include <type_traits>

namespace Orvo::Infrastructure {

namespace {

// Goes through unsigned char so that, where char is signed, a byte such as 0xB2 widens to 0x00B2
// and not to 0xFFB2.
char16_t unitAt(QByteArrayView bytes, qsizetype index)
{
    return static_cast<unsigned char>(bytes[index]);
}

char16_t unitAt(QStringView text, qsizetype index)
{
    return text[index].unicode();
}

template <typename Integer, typename Text> Decimal<Integer> readDecimal(Text text, const DecimalRules<Integer>& rules)
{
    qsizetype at = 0;
    bool negative = false;
    // Compiled only for signed types; for quint64 a leading sign reaches the digit loop and is
    // refused there like any other character.
    if constexpr (std::is_signed_v<Integer>) {
        if (rules.sign && !text.isEmpty() && (unitAt(text, 0) == u'+' || unitAt(text, 0) == u'-')) {
            negative = unitAt(text, 0) == u'-';
            at = 1;
        }
    }
    // Covers both empty input and a lone sign: neither has a digit, so there is no value, and
    // tooLarge stays false.
    if (at == text.size())
        return {};
    // Counted as a magnitude, which holds every value of the three types and one past the largest int64.
    const quint64 limit = static_cast<quint64>(rules.limit) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t unit = unitAt(text, at);
        if (unit < u'0' || unit > u'9')
            return {};
        const quint64 digit = unit - u'0';
        // Tests before multiplying, so value * 10 + digit can never overflow. With limit 255 and
        // value 25, digit 5 passes because (255 - 5) / 10 is 25, while digit 6 fails because (255
        // - 6) / 10 is 24. The digit > limit test comes first because limit - digit is unsigned
        // and would wrap for a limit below 9.
        if (digit > limit || value > (limit - digit) / 10)
            return { .value = std::nullopt, .tooLarge = true };
        value = value * 10 + digit;
    }
    // Conversion to the signed type wraps, so the magnitude one past the largest value lands on the smallest.
    return { .value = static_cast<Integer>(negative ? 0 - value : value), .tooLarge = false };
}

} // namespace

static QString withoutTrailingLineEnds(QString text)
{
    qsizetype length = text.size();
    while (length > 0 && (text[length - 1] == u'\r' || text[length - 1] == u'\n'))
        --length;
    text.truncate(length);
    return text;
}

// Stateless: a sequence cut off at the end is invalid, not something to wait for. A leading
// byte-order mark is kept as U+FEFF (QString::fromUtf8 would drop it).
static constexpr auto decoderFlags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QString GitBytes::decodeLenient(QByteArrayView bytes)
{
    return Domain::decodeLenient(bytes);
}

QString GitBytes::decodeStrict(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, decoderFlags);
    // The decoder does its work when the result is converted to QString, so the text has to exist
    // before hasError() is asked.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Domain::DecodingException();
    return text;
}

QString GitBytes::text(QByteArrayView bytes)
{
    return withoutTrailingLineEnds(decodeLenient(bytes));
}

QString GitBytes::strictText(QByteArrayView bytes)
{
    return withoutTrailingLineEnds(decodeStrict(bytes));
}

QString GitBytes::firstLine(QByteArrayView bytes)
{
    const QString trimmed = decodeLenient(bytes).trimmed();
    // Trimming first means leading blank lines are not taken for the first line. Without a line
    // feed indexOf gives -1, and left(-1) returns the whole text.
    QString line = trimmed.left(trimmed.indexOf(u'\n'));
    qsizetype length = line.size();
    while (length > 0 && line[length - 1] == u'\r')
        --length;
    line.truncate(length);
    return line;
}

QString GitBytes::strictLine(QByteArrayView bytes)
{
    QString line = decodeStrict(bytes);
    // At most one line feed and then one carriage return go, in that order, so "a\r\n" gives "a"
    // but "a\n\n" keeps one line feed as content.
    if (line.endsWith(u'\n'))
        line.chop(1);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

template <typename Integer> Decimal<Integer> GitBytes::decimal(QByteArrayView bytes, const DecimalRules<Integer>& rules)
{
    return readDecimal(bytes, rules);
}

template <typename Integer> Decimal<Integer> GitBytes::decimal(QStringView text, const DecimalRules<Integer>& rules)
{
    return readDecimal(text, rules);
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here; a further integer type needs its own pair of lines.
template Decimal<int> GitBytes::decimal<int>(QByteArrayView, const DecimalRules<int>&);
template Decimal<int> GitBytes::decimal<int>(QStringView, const DecimalRules<int>&);
template Decimal<qint64> GitBytes::decimal<qint64>(QByteArrayView, const DecimalRules<qint64>&);
template Decimal<qint64> GitBytes::decimal<qint64>(QStringView, const DecimalRules<qint64>&);
template Decimal<quint64> GitBytes::decimal<quint64>(QByteArrayView, const DecimalRules<quint64>&);
template Decimal<quint64> GitBytes::decimal<quint64>(QStringView, const DecimalRules<quint64>&);

} // namespace Orvo::Infrastructure
