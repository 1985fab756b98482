#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <utility>

namespace Orvo::Domain::RelativeTime {

// Points in time in words. Dates and clock times use the invariant forms "yyyy-MM-dd" and "HH:mm".

// "just now", "5 minutes ago", "yesterday", "3 weeks ago": the span between the two instants in fixed
// lengths (a month is 30 days, a year 365 days). A time in the future is "just now".
QString describe(const QDateTime& time, const QDateTime& now);
// "Today 14:05", "Yesterday 23:50" or the full stamp, by the local calendar.
QString opened(const QDateTime& time, const QDateTime& now);
// The clock time when the time falls on the local today, otherwise the full stamp.
QString fetched(const QDateTime& time, const QDateTime& now);
// The local date, "yyyy-MM-dd".
QString localDay(const QDateTime& time);
// The clock time in the time's own offset, "HH:mm".
QString clock(const QDateTime& time);
// The date and clock time in the time's own offset, "yyyy-MM-dd HH:mm".
QString stamp(const QDateTime& time);
// The time in local time, and the local calendar date of now.
std::pair<QDateTime, QDate> local(const QDateTime& time, const QDateTime& now);
// "5 minutes ago".
QString plural(qint64 count, const QString& unit);

} // namespace Orvo::Domain::RelativeTime
