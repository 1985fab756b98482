#pragma once

#include <QDateTime>

namespace Orvo::Domain {

// A date-time to the 100-nanosecond tick, the precision the settings files are written with. QDateTime keeps
// milliseconds; the ticks below the millisecond are kept beside it, so a time read from a file is written back
// digit for digit.
struct PreciseDateTime {
    PreciseDateTime() = default;
    // A QDateTime is a precise date-time with no ticks below its millisecond. Throws ArgumentOutOfRangeException
    // for ticks outside 0 to 9,999.
    PreciseDateTime(QDateTime at, int subMillisecondTicks = 0); // NOLINT(google-explicit-constructor)

    QDateTime at;
    // 100-nanosecond ticks after the millisecond of at: 0 to 9,999.
    int subMillisecondTicks = 0;

    bool operator==(const PreciseDateTime& other) const = default;
    // By instant, then by the ticks below the millisecond.
    bool operator<(const PreciseDateTime& other) const;
    bool operator>(const PreciseDateTime& other) const { return other < *this; }
};

} // namespace Orvo::Domain
