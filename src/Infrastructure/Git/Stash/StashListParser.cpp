/*
 * Turns the text of a stash list into entries, one per line, numbered in the order read. A wrong
 * field count or object id fails the whole list, while an unusable time only falls back to the
 * epoch.
 */
#include "Infrastructure/Git/Stash/StashListParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QDateTime>
#include <QTimeZone>

namespace Orvo::Infrastructure {

namespace {

// Digits only, no sign or white space, at most the end of the year 9999; else the epoch.
QDateTime timeOf(QStringView field)
{
    // "1700000000" gives 2023-11-14 22:13:20 UTC; an empty field or "-5" gives 0.
    const qint64 seconds
        = GitBytes::decimal<qint64>(field, { .limit = StashListParser::latestSeconds }).value.value_or(0);
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

} // namespace

QList<Domain::StashEntry> StashListParser::parse(const QString& text)
{
    QList<Domain::StashEntry> entries;
    // Skipping empty parts drops the one after the final line feed, which would fail the field
    // count. Empty text gives an empty list.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A carriage return left here would end up in the time field and turn a good time into the
        // epoch.
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QList<QStringView> parts = line.split(QChar(u'\0'));
        if (parts.size() != 3)
            throw Domain::FormatException(QStringLiteral("Invalid stash record."));
        if (!Domain::GitObjectId::isValid(parts[0]))
            throw Domain::FormatException(QStringLiteral("Invalid stash object ID."));
        const QString message = parts[1].toString();
        // The size before the append is the index, so the first entry gets 0. Skipping a bad line
        // instead of throwing would number every later stash one too low.
        entries.append(Domain::StashEntry { .id = parts[0].toString(),
            .index = static_cast<int>(entries.size()),
            .message = message,
            .branch = Domain::StashEntry::branchOf(message),
            .when = timeOf(parts[2]) });
    }
    return entries;
}

} // namespace Orvo::Infrastructure
