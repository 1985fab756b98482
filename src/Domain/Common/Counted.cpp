#include "Domain/Common/Counted.h"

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

} // namespace Orvo::Domain::Counted
