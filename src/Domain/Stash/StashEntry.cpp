/*
 * Turns a stash entry into the texts and the history row shown for it. title and branchOf both
 * take apart the subject git writes, using the same two prefixes, while asCommit and toString
 * share one way of writing the time.
 */
#include "Domain/Stash/StashEntry.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

namespace {

const QString wipPrefix = QStringLiteral("WIP on ");
const QString onPrefix = QStringLiteral("On ");

// "2024-05-01T12:30:00.0000000+02:00": culture-independent round-trip form.
QString roundTrip(const QDateTime& time)
{
    // An invalid time becomes the empty text, so a history row then has an empty date.
    if (!time.isValid())
        return QString();
    const int offset = time.offsetFromUtc();
    const QDateTime local = time.toOffsetFromUtc(offset);
    const int minutes = std::abs(offset) / 60;
    // Milliseconds are scaled to seven digits: 123 ms gives "1230000". The sign is written apart
    // from the absolute offset, so -19800 seconds are 330 minutes and end as "-05:30".
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('.')
        + QStringLiteral("%1").arg(local.time().msec() * 10000, 7, 10, QLatin1Char('0'))
        + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString StashEntry::reference() const
{
    return QStringLiteral("stash@{") + QString::number(index) + QLatin1Char('}');
}

QString StashEntry::title() const
{
    // Only git's prefixes are cut; a message such as "fix: typo" stays whole.
    if (!message.startsWith(wipPrefix) && !message.startsWith(onPrefix))
        return message;
    const qsizetype at = message.indexOf(QLatin1String(": "));
    // "On main: " with nothing after it keeps the full message, so the title does not become
    // empty.
    if (at > 0 && at + 2 < message.size())
        return message.mid(at + 2);
    return message;
}

HistoryCommit StashEntry::asCommit() const
{
    HistoryCommit commit;
    commit.id = id;
    commit.date = roundTrip(when);
    commit.subject = message;
    return commit;
}

std::optional<QString> StashEntry::branchOf(QStringView message)
{
    QStringView rest;
    if (message.startsWith(wipPrefix))
        rest = message.mid(wipPrefix.size());
    else if (message.startsWith(onPrefix))
        rest = message.mid(onPrefix.size());
    else
        return std::nullopt;
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    // Covers both a missing colon and an empty name. A stash made on a detached HEAD, "WIP on (no
    // branch): ...", yields "(no branch)".
    if (colon <= 0)
        return std::nullopt;
    return rest.left(colon).toString();
}

QString StashEntry::toString() const
{
    return RecordText(QStringLiteral("StashEntry"))
        .add("Id", id)
        .add("Index", index)
        .add("Message", message)
        .add("Branch", branch)
        .add("When", roundTrip(when))
        .text();
}

} // namespace Orvo::Domain
