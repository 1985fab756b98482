/*
 * Builds one JSON object as text and reads the members of a parsed one. The typed writers all end
 * in member, which appends to one shared buffer, and json puts the braces around it. For reading,
 * parseObject or object gives the row, and the typed readers look a member up through find and
 * check its type. Date-times travel as texts, made by dateText and taken apart by parseDate. Input
 * that does not fit ends in fail, which throws, so a reader never hands back a half-checked value.
 */
#include "Domain/Accounts/JsonRow.h"

#include "Domain/Errors/OrvoException.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace Orvo::Domain {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendEscape(QByteArray& out, char16_t unit)
{
    out.append("\\u");
    out.append(hexDigits[(unit >> 12) & 0xF]);
    out.append(hexDigits[(unit >> 8) & 0xF]);
    out.append(hexDigits[(unit >> 4) & 0xF]);
    out.append(hexDigits[unit & 0xF]);
}

// Serves the error messages: the name is put between quotes as it is, without JSON escaping.
QString quotedName(QStringView name)
{
    return u'"' + name.toString() + u'"';
}

// Reads exactly count decimal digits at position at.
std::optional<int> digits(QStringView text, qsizetype at, qsizetype count)
{
    // The whole run must lie inside the text, so parseDate may ask for a position past the end and
    // gets nullopt instead of an out-of-range read.
    if (at + count > text.size())
        return std::nullopt;
    // The callers ask for at most four digits, so the value stays below 10,000 and cannot
    // overflow.
    int value = 0;
    for (qsizetype index = at; index < at + count; ++index) {
        const char16_t c = text[index].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// False past the end, so an optional part can be tested for without checking the length first.
bool isAt(QStringView text, qsizetype at, char16_t c)
{
    return at < text.size() && text[at] == c;
}

// Keeps a missing member apart from a null one: a missing member gives Undefined, or throws when
// required, while a null is returned as it is for the reader to judge.
QJsonValue find(const QJsonObject& row, QStringView name, bool required)
{
    const auto found = row.constFind(name);
    if (found == row.constEnd()) {
        if (required)
            JsonRow::fail(QLatin1String("The JSON member ") + quotedName(name) + QLatin1String(" is missing."));
        return QJsonValue(QJsonValue::Undefined);
    }
    return found.value();
}

[[noreturn]] void wrongType(QStringView name)
{
    JsonRow::fail(
        QLatin1String("The JSON member ") + quotedName(name) + QLatin1String(" has a value of the wrong type."));
}

} // namespace

JsonRow& JsonRow::member(QStringView name, const QByteArray& value)
{
    // An empty buffer marks the first member, which takes no comma before it.
    if (!json_.isEmpty())
        json_.append(',');
    json_.append(quoted(name));
    json_.append(':');
    // The value goes in unchanged, so it must already be finished JSON. Names are not compared
    // with earlier ones: adding a name twice writes it twice.
    json_.append(value);
    return *this;
}

JsonRow& JsonRow::text(QStringView name, QStringView value)
{
    return member(name, quoted(value));
}

// An absent value is written as null rather than left out, so the row has the same members either
// way.
JsonRow& JsonRow::optionalText(QStringView name, const std::optional<QString>& value)
{
    return value ? text(name, *value) : null(name);
}

JsonRow& JsonRow::boolean(QStringView name, bool value)
{
    return member(name, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

JsonRow& JsonRow::number(QStringView name, qint64 value)
{
    return member(name, QByteArray::number(value));
}

JsonRow& JsonRow::date(QStringView name, const PreciseDateTime& value)
{
    return member(name, '"' + dateText(value) + '"');
}

JsonRow& JsonRow::optionalDate(QStringView name, const std::optional<PreciseDateTime>& value)
{
    return value ? date(name, *value) : null(name);
}

JsonRow& JsonRow::null(QStringView name)
{
    return member(name, QByteArrayLiteral("null"));
}

// Leaves the buffer alone, so more members can follow a call; a row without members gives "{}".
QByteArray JsonRow::json() const
{
    return '{' + json_ + '}';
}

QByteArray JsonRow::quoted(QStringView value)
{
    QByteArray out;
    // Enough for a text without escapes, one byte a character and the two quotes; escapes make the
    // buffer grow.
    out.reserve(value.size() + 2);
    out.append('"');
    for (qsizetype at = 0; at < value.size(); ++at) {
        const char16_t c = value[at].unicode();
        // Each continue goes on with the for loop, so an escaped character skips the tests below
        // the switch and only the default case reaches them.
        switch (c) {
        case u'\\': out.append("\\\\"); continue;
        case u'\n': out.append("\\n"); continue;
        case u'\r': out.append("\\r"); continue;
        case u'\t': out.append("\\t"); continue;
        case u'\b': out.append("\\b"); continue;
        case u'\f': out.append("\\f"); continue;
        case u'"':
        case u'\'':
        case u'<':
        case u'>':
        case u'&':
        case u'+':
        case u'`': appendEscape(out, c); continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.append(static_cast<char>(c));
        } else if (QChar::isHighSurrogate(c) && at + 1 < value.size()
            && QChar::isLowSurrogate(value[at + 1].unicode())) {
            appendEscape(out, c);
            appendEscape(out, value[++at].unicode());
        } else if (QChar::isSurrogate(c)) {
            // Half a pair, such as a high surrogate at the very end of the text, stands for no
            // character.
            appendEscape(out, 0xFFFD);
        } else {
            appendEscape(out, c);
        }
    }
    out.append('"');
    return out;
}

QByteArray JsonRow::dateText(const PreciseDateTime& precise)
{
    const QDateTime& value = precise.at;
    if (!value.isValid())
        fail(QStringLiteral("The date-time is not valid."));
    // An offset can hold seconds: 1172 s is 00:19:32, and 1172 % 60 leaves 32, which "+hh:mm"
    // cannot express.
    int offset = value.offsetFromUtc();
    // Offsets are written in whole minutes: a value with an odd offset is written in UTC.
    if (offset % 60 != 0)
        offset = 0;
    const QDateTime local = value.toOffsetFromUtc(offset);
    const QDate date = local.date();
    const QTime time = local.time();
    // Tested on the converted date, because the change to UTC can carry it over a year's end.
    if (date.year() < 1 || date.year() > 9999)
        fail(QStringLiteral("The date-time is outside the years 1 to 9999."));
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(), date.day(),
        time.hour(), time.minute(), time.second());
    if (time.msec() != 0 || precise.subMillisecondTicks != 0) {
        // Three digits of milliseconds and four of ticks: 120 ms and 0 ticks give "1200000", cut
        // to "12". One of the two is not zero here, so the loop meets a digit it keeps.
        QString fraction = QString::asprintf("%03d%04d", time.msec(), precise.subMillisecondTicks);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    // The sign is written apart from the amount: -5400 s gives 90 minutes and "-01:30", where
    // dividing the signed value would put a minus into both parts.
    const int minutes = std::abs(offset) / 60;
    text += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text.toLatin1();
}

// The position at moves past each optional part that is found, and the length check near the end
// refuses whatever is left over.
std::optional<PreciseDateTime> JsonRow::parseDate(QStringView text)
{
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    if (!year || !month || !day || !isAt(text, 4, u'-') || !isAt(text, 7, u'-'))
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *year < 1)
        return std::nullopt;
    // Position 10 follows "yyyy-MM-dd". A text that ends here means midnight, local time.
    qsizetype at = 10;
    QTime time(0, 0);
    int ticks = 0;
    std::optional<int> offsetSeconds;
    if (isAt(text, at, u'T')) {
        const auto hour = digits(text, at + 1, 2);
        const auto minute = digits(text, at + 4, 2);
        if (!hour || !minute || !isAt(text, at + 3, u':'))
            return std::nullopt;
        // "THH:mm" takes six characters, so at is now 16.
        at += 6;
        int second = 0;
        int millisecond = 0;
        if (isAt(text, at, u':')) {
            const auto seconds = digits(text, at + 1, 2);
            if (!seconds)
                return std::nullopt;
            second = *seconds;
            at += 3;
            if (isAt(text, at, u'.')) {
                qsizetype end = at + 1;
                while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
                    ++end;
                const qsizetype count = end - at - 1;
                if (count < 1 || count > 16)
                    return std::nullopt;
                // Seven digits are 100-nanosecond ticks; digits past them are below what is kept.
                const QString fraction = (text.mid(at + 1, count).toString() + QLatin1String("000000")).left(7);
                // The text was padded with zeros to seven digits: ".5" is "5000000", 500 ms and no
                // ticks, and ".1234567" is 123 ms and 4567 ticks.
                millisecond = fraction.left(3).toInt();
                ticks = fraction.mid(3).toInt();
                at = end;
            }
        }
        // Two digits can still say 24 hours or 60 minutes; QTime is invalid for those, so the
        // parts need no range checks of their own.
        time = QTime(*hour, *minute, second, millisecond);
        if (!time.isValid())
            return std::nullopt;
        if (isAt(text, at, u'Z')) {
            offsetSeconds = 0;
            ++at;
        } else if (isAt(text, at, u'+') || isAt(text, at, u'-')) {
            const auto offsetHours = digits(text, at + 1, 2);
            const auto offsetMinutes = digits(text, at + 4, 2);
            if (!offsetHours || !offsetMinutes || !isAt(text, at + 3, u':') || *offsetMinutes > 59)
                return std::nullopt;
            const int seconds = (*offsetHours * 60 + *offsetMinutes) * 60;
            // "+14:00" is 50,400 s and just passes, "+14:01" is 50,460 s and fails.
            if (seconds > 14 * 3600)
                return std::nullopt;
            // The sign is read before at moves on, as it still points to it here.
            offsetSeconds = text[at] == u'-' ? -seconds : seconds;
            at += 6;
        }
    }
    // Trailing text fails, and so does an offset without a time, such as "2025-01-02Z".
    if (at != text.size())
        return std::nullopt;
    if (offsetSeconds)
        return PreciseDateTime(QDateTime(date, time, Qt::OffsetFromUTC, *offsetSeconds), ticks);
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    // The offset that local time has at that moment is fixed into the value, so the result depends
    // on the time zone of the machine that reads it.
    return PreciseDateTime(local.toOffsetFromUtc(local.offsetFromUtc()), ticks);
}

QDateTime JsonRow::zeroDate()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 0);
}

QJsonObject JsonRow::parseObject(QByteArrayView json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("The text is not valid JSON."));
    // An array parses without an error too, so the kind of value needs its own test.
    if (!document.isObject())
        fail(QStringLiteral("The JSON value is not an object."));
    return document.object();
}

// The type appears only in the error message; it does not affect the check.
QJsonObject JsonRow::object(const QJsonValue& value, QStringView type)
{
    if (!value.isObject())
        fail(QLatin1String("The JSON value of ") + type.toString() + QLatin1String(" is not an object."));
    return value.toObject();
}

std::optional<QString> JsonRow::readText(const QJsonObject& row, QStringView name, bool required, bool nullable)
{
    const QJsonValue value = find(row, name, required);
    // Undefined gets this far only for a member that is not required, since find throws for the
    // others. The caller cannot tell this nullopt from that of an allowed null.
    if (value.isUndefined())
        return std::nullopt;
    if (value.isNull()) {
        if (!nullable)
            fail(QLatin1String("The JSON member ") + quotedName(name) + QLatin1String(" cannot be null."));
        return std::nullopt;
    }
    if (!value.isString())
        wrongType(name);
    QString text = value.toString();
    // The writer puts U+FFFD in place of a lone surrogate, so such a text would not read back as it was.
    if (!QStringView(text).isValidUtf16())
        fail(QLatin1String("The JSON member ") + quotedName(name) + QLatin1String(" holds a lone surrogate."));
    return text;
}

std::optional<bool> JsonRow::readBoolean(const QJsonObject& row, QStringView name, bool required)
{
    const QJsonValue value = find(row, name, required);
    if (value.isUndefined())
        return std::nullopt;
    // A null is not a boolean and fails here as a wrong type.
    if (!value.isBool())
        wrongType(name);
    return value.toBool();
}

std::optional<int> JsonRow::readInteger(const QJsonObject& row, QStringView name, bool required)
{
    const QJsonValue value = find(row, name, required);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isDouble())
        wrongType(name);
    const double number = value.toDouble();
    // The range is tested before the cast, because converting a double that does not fit into int
    // is undefined behaviour. 3.0 and 1e3 pass; 2.5 and 3000000000 fail.
    if (!std::isfinite(number) || std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        wrongType(name);
    return static_cast<int>(number);
}

// Missing, null and non-text members are settled by readText, so nullopt from it is an allowed
// absence, while nullopt from parseDate is an error.
std::optional<PreciseDateTime> JsonRow::readDate(const QJsonObject& row, QStringView name, bool required, bool nullable)
{
    const auto text = readText(row, name, required, nullable);
    if (!text)
        return std::nullopt;
    auto parsed = parseDate(*text);
    if (!parsed)
        fail(QLatin1String("The JSON member ") + quotedName(name) + QLatin1String(" is not a date-time."));
    return parsed;
}

// Writers and readers share this throw, so a caller meets one exception type for both.
void JsonRow::fail(const QString& message)
{
    throw FormatException(message);
}

} // namespace Orvo::Domain
