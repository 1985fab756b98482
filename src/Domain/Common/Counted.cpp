#include "Domain/Common/Counted.h"

#include <cmath>

namespace Orvo::Domain::Counted {

namespace {

constexpr qint64 kibibyte = 1024;
constexpr qint64 mebibyte = 1048576;
constexpr qint64 gibibyte = 1073741824;

} // namespace

QString of(qint64 count, const QString& noun)
{
    QString text = QString::number(count) + QLatin1Char(' ') + noun;
    if (count != 1)
        text += QLatin1Char('s');
    return text;
}

QString grouped(qint64 number)
{
    const bool negative = number < 0;
    QString digits = QString::number(negative ? -static_cast<quint64>(number) : static_cast<quint64>(number));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? QLatin1Char('-') + digits : digits;
}

QString kilobytes(qint64 bytes)
{
    return QString::number(bytes / kibibyte) + QLatin1String(" KB");
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / mebibyte) + QLatin1String(" MB");
}

QString unit(qint64 value, qint64 divisor)
{
    const double quotient = static_cast<double>(value) / static_cast<double>(divisor);
    // Tenths as a whole number, rounded half away from zero; QString::number never uses the locale.
    const double tenths = std::round(quotient * 10.0);
    const qint64 whole = static_cast<qint64>(tenths) / 10;
    const qint64 decimal = std::llabs(static_cast<qint64>(tenths) % 10);
    QString text = (tenths < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (decimal != 0)
        text += QLatin1Char('.') + QString::number(decimal);
    return text;
}

QString size(qint64 bytes)
{
    if (bytes < mebibyte) {
        if (bytes >= kibibyte)
            return unit(bytes, kibibyte) + QLatin1String(" KB");
        if (bytes == 1)
            return QStringLiteral("1 byte");
        return QString::number(bytes) + QLatin1String(" bytes");
    }
    if (bytes >= gibibyte)
        return unit(bytes, gibibyte) + QLatin1String(" GB");
    return unit(bytes, mebibyte) + QLatin1String(" MB");
}

QString uncommitted(qint64 files)
{
    return of(files, QStringLiteral("file")) + (files == 1 ? QLatin1String(" has") : QLatin1String(" have"))
        + QLatin1String(" uncommitted changes.");
}

QString inConflict(qint64 files)
{
    return of(files, QStringLiteral("file")) + (files == 1 ? QLatin1String(" is") : QLatin1String(" are"))
        + QLatin1String(" in conflict.");
}

} // namespace Orvo::Domain::Counted
