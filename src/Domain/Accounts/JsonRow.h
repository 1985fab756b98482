#pragma once

#include "Domain/Accounts/PreciseDateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// Writes one compact JSON object of a settings file with its members in the order they are added, and reads
// the members of such an object strictly. Texts are escaped as the settings files have always been written:
// every character outside printable ASCII and the characters " ' < > & + ` as \uXXXX, the backslash doubled.
// Date-times are ISO 8601 with their offset and up to seven fraction digits, trailing zeros left out
// ("2025-01-02T03:04:05.1234567+01:00"; no fraction when it is zero).
// Every reading failure is a FormatException.
class JsonRow {
public:
    JsonRow& text(QStringView name, QStringView value);
    JsonRow& optionalText(QStringView name, const std::optional<QString>& value);
    JsonRow& boolean(QStringView name, bool value);
    JsonRow& number(QStringView name, qint64 value);
    JsonRow& date(QStringView name, const PreciseDateTime& value);
    JsonRow& optionalDate(QStringView name, const std::optional<PreciseDateTime>& value);
    JsonRow& null(QStringView name);

    // The object: "{" members "}".
    QByteArray json() const;

    // The JSON string literal of a text, quotes included.
    static QByteArray quoted(QStringView value);
    // The date-time in the row form; fails with FormatException for an invalid one or a year outside 1-9999.
    static QByteArray dateText(const PreciseDateTime& value);
    // Reads "yyyy-MM-dd", optionally followed by "THH:mm", ":ss", a fraction of 1 to 16 digits and "Z" or
    // "+hh:mm"/"-hh:mm"; a date-time without offset is local time. The fraction is kept to seven digits (100 ns).
    // Absent for anything else.
    static std::optional<PreciseDateTime> parseDate(QStringView text);
    // 0001-01-01T00:00:00+00:00, the value of a date-time that was never set.
    static QDateTime zeroDate();

    // One JSON object from its text; FormatException for malformed JSON or another value.
    static QJsonObject parseObject(QByteArrayView json);
    // The value as an object; FormatException otherwise.
    static QJsonObject object(const QJsonValue& value, QStringView type);

    // Member readers. With required set, a missing member fails; a member that is present must have the right
    // type, and null fails unless nullable is set. Absent for a missing or null member that may be so. A text
    // holding a lone surrogate ("\uD800" alone) fails: it would be written back as U+FFFD.
    static std::optional<QString> readText(const QJsonObject& row, QStringView name, bool required, bool nullable);
    static std::optional<bool> readBoolean(const QJsonObject& row, QStringView name, bool required);
    static std::optional<int> readInteger(const QJsonObject& row, QStringView name, bool required);
    static std::optional<PreciseDateTime> readDate(
        const QJsonObject& row, QStringView name, bool required, bool nullable);

    [[noreturn]] static void fail(const QString& message);

private:
    JsonRow& member(QStringView name, const QByteArray& value);

    QByteArray json_;
};

} // namespace Orvo::Domain
