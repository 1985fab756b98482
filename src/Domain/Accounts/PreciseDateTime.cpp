/*
 * Checks the tick range when a value is built, and orders values by date-time before ticks.
 */
#include "Domain/Accounts/PreciseDateTime.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Domain {

PreciseDateTime::PreciseDateTime(QDateTime at, int subMillisecondTicks)
    : at(std::move(at))
    , subMillisecondTicks(subMillisecondTicks)
{
    // 10,000 ticks would be a full millisecond, which belongs in at.
    if (subMillisecondTicks < 0 || subMillisecondTicks > 9999)
        throw ArgumentOutOfRangeException(QStringLiteral("The ticks below the millisecond are outside 0 to 9,999."));
}

bool PreciseDateTime::operator<(const PreciseDateTime& other) const
{
    // The ticks decide only between equal date-times.
    if (at != other.at)
        return at < other.at;
    return subMillisecondTicks < other.subMillisecondTicks;
}

} // namespace Orvo::Domain
