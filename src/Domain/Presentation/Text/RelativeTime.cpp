/*
 * Turns instants into words, either as the time elapsed or as a local calendar date and clock
 * time. describe() works on the span in milliseconds alone, while opened() and fetched() first
 * convert both instants through local() and then compare calendar dates. clock() and stamp() do
 * not convert, so a caller that wants local time must convert before calling them.
 */
#include "Domain/Presentation/Text/RelativeTime.h"

#include "Domain/Common/Counted.h"

#include <limits>

namespace Orvo::Domain::RelativeTime {

namespace {

constexpr double millisecondsPerMinute = 60000.0;
constexpr double millisecondsPerHour = 3600000.0;
constexpr double millisecondsPerDay = 86400000.0;

// Truncated toward zero, saturating at the 32-bit range.
qint64 whole(double value)
{
    // Caps the count at 2147483647. Negative values are not capped, but describe() returns before
    // it could pass one.
    constexpr double largest = std::numeric_limits<qint32>::max();
    return value >= largest ? static_cast<qint64>(largest) : static_cast<qint64>(value);
}

QString twoDigits(int value)
{
    // Pads but never cuts: 5 gives "05", 12 stays "12".
    return QString::number(value).rightJustified(2, u'0');
}

QString date(const QDate& day)
{
    return QString::number(day.year()).rightJustified(4, u'0') + QLatin1Char('-') + twoDigits(day.month())
        + QLatin1Char('-') + twoDigits(day.day());
}

} // namespace

QString plural(qint64 count, const QString& unit)
{
    return Counted::of(count, unit) + QLatin1String(" ago");
}

QString describe(const QDateTime& time, const QDateTime& now)
{
    const double elapsed = static_cast<double>(time.msecsTo(now));
    // A future time gives a negative span and ends here, as does an invalid one, for which
    // msecsTo() returns 0.
    if (elapsed < millisecondsPerMinute)
        return QStringLiteral("just now");
    if (elapsed < millisecondsPerHour)
        return plural(whole(elapsed / millisecondsPerMinute), QStringLiteral("minute"));
    if (elapsed < millisecondsPerDay)
        return plural(whole(elapsed / millisecondsPerHour), QStringLiteral("hour"));
    const double days = elapsed / millisecondsPerDay;
    // Counts elapsed time, not calendar days: 47 hours is still "yesterday", whereas opened() goes
    // by the date.
    if (days < 2)
        return QStringLiteral("yesterday");
    if (days < 14)
        return plural(whole(days), QStringLiteral("day"));
    // The limits keep each unit at 2 or more here: 14 days give 2 weeks, 59 give 8, and 60 move on
    // to 2 months.
    if (days < 60)
        return plural(whole(days / 7), QStringLiteral("week"));
    if (days < 365)
        return plural(whole(days / 30), QStringLiteral("month"));
    // Years start at 1: 364 days are still 12 months, 365 are 1 year.
    return plural(whole(days / 365), QStringLiteral("year"));
}

std::pair<QDateTime, QDate> local(const QDateTime& time, const QDateTime& now)
{
    return { time.toLocalTime(), now.toLocalTime().date() };
}

QString opened(const QDateTime& time, const QDateTime& now)
{
    const auto [localTime, today] = local(time, now);
    if (localTime.date() == today)
        return QStringLiteral("Today ") + clock(localTime);
    // addDays() steps over month and year ends, so on 1 March this matches the last day of
    // February.
    if (localTime.date() == today.addDays(-1))
        return QStringLiteral("Yesterday ") + clock(localTime);
    return stamp(localTime);
}

QString fetched(const QDateTime& time, const QDateTime& now)
{
    const auto [localTime, today] = local(time, now);
    return localTime.date() == today ? clock(localTime) : stamp(localTime);
}

QString localDay(const QDateTime& time)
{
    return date(time.toLocalTime().date());
}

QString clock(const QDateTime& time)
{
    const QTime at = time.time();
    return twoDigits(at.hour()) + QLatin1Char(':') + twoDigits(at.minute());
}

QString stamp(const QDateTime& time)
{
    return date(time.date()) + QLatin1Char(' ') + clock(time);
}

} // namespace Orvo::Domain::RelativeTime
