#pragma once

#include <QString>

namespace Orvo::Tests {

// A distinct full object id for each index: index + 1 in hexadecimal, padded with zeros to 40 digits.
inline QString idOf(qsizetype index)
{
    return QStringLiteral("%1").arg(index + 1, 40, 16, QLatin1Char('0'));
}

} // namespace Orvo::Tests
