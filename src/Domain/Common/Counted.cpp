#include "Domain/Common/Counted.h"

#include <cmath>
#include <cstdlib>

namespace Orvo::Domain::Counted {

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
    return grouped(bytes / 1024) + QLatin1String(" KB");
}

QString megabytes(qint64 bytes)
{
    return grouped(bytes / 1048576) + QLatin1String(" MB");
}

namespace {

// The quotient rounded to one decimal half away from zero, without a trailing ".0".
QString unit(qint64 bytes, qint64 per)
{
    const double tenths = std::round(static_cast<double>(bytes) * 10.0 / static_cast<double>(per));
    const auto whole = static_cast<qint64>(tenths) / 10;
    const auto decimal = std::abs(static_cast<qint64>(tenths) % 10);
    return decimal == 0 ? QString::number(whole) : QString::number(whole) + u'.' + QString::number(decimal);
}

} // namespace

QString size(qint64 bytes)
{
    if (bytes < 1048576) {
        if (bytes >= 1024)
            return unit(bytes, 1024) + QLatin1String(" KB");
        if (bytes == 1)
            return QStringLiteral("1 byte");
        return QString::number(bytes) + QLatin1String(" bytes");
    }
    if (bytes >= 1073741824)
        return unit(bytes, 1073741824) + QLatin1String(" GB");
    return unit(bytes, 1048576) + QLatin1String(" MB");
}

} // namespace Orvo::Domain::Counted
