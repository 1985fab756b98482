#include "Infrastructure/Git/Sync/UpstreamHistory.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

// A reflog file larger than this is left to git.
constexpr qint64 reflogFileLimit = 16 * 1024 * 1024;

bool isNullId(QByteArrayView id)
{
    return std::all_of(id.begin(), id.end(), [](char c) { return c == '0'; });
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The rest of an entry after its two ids, as git writes it: the identity ending in "> ", the time in seconds, a blank
// and the zone ("+hhmm" or "-hhmm"), then the end or a tab and the message. Git passes over a line of another shape
// without listing it.
bool isEntryTail(QByteArrayView tail)
{
    const qsizetype tab = tail.indexOf('\t');
    const QByteArrayView stamp = tab < 0 ? tail : tail.first(tab);
    const qsizetype email = stamp.lastIndexOf('>');
    if (email < 0 || email + 1 >= stamp.size() || stamp[email + 1] != ' ')
        return false;
    const QByteArrayView when = stamp.sliced(email + 2);
    const qsizetype blank = when.indexOf(' ');
    if (blank <= 0 || !std::all_of(when.begin(), when.begin() + blank, isDigit))
        return false;
    const QByteArrayView zone = when.sliced(blank + 1);
    return zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') && std::all_of(zone.begin() + 1, zone.end(), isDigit);
}

} // namespace

std::optional<QStringList> UpstreamHistory::formerFromFile(
    const QString& commonDirectory, const QString& trackingRef, const Domain::CancellationToken& token)
{
    // A repository that keeps its refs in a reftable has no reflog files.
    const QDir common(commonDirectory);
    if (commonDirectory.isEmpty() || QFileInfo::exists(common.filePath(u"reftable"_s)))
        return std::nullopt;
    QByteArray bytes;
    // A file that cannot be read is git's to read, and to report.
    try {
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(common.filePath(u"logs/"_s + trackingRef));
        if (!file)
            return std::nullopt;
        char buffer[65536];
        for (qint64 count; (count = file->read(buffer, sizeof buffer)) > 0;) {
            token.throwIfCancellationRequested();
            bytes.append(buffer, count);
            if (bytes.size() > reflogFileLimit)
                return std::nullopt;
        }
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (const Domain::OrvoException&) {
        return std::nullopt;
    }
    return formerFromBytes(bytes);
}

std::optional<QStringList> UpstreamHistory::formerFromBytes(QByteArrayView bytes)
{
    // "<old id> <new id> <identity> <time> <zone>\t<message>", oldest first. Anything else, or an entry that
    // records no new value, is left to git.
    QList<std::pair<QByteArray, QByteArray>> entries;
    for (const QByteArray& line : bytes.toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        if (second < 0)
            return std::nullopt;
        const QByteArray oldId = line.first(first);
        const QByteArray newId = line.sliced(first + 1, second - first - 1);
        if (!Domain::GitObjectId::isValid(oldId) || !Domain::GitObjectId::isValid(newId) || isNullId(newId)
            || !isEntryTail(QByteArrayView(line).sliced(second + 1)))
            return std::nullopt;
        entries.append({ oldId.toLower(), newId.toLower() });
    }
    if (entries.isEmpty())
        return std::nullopt;
    // As "log -g --max-count=<limit>" lists them: the new value of each entry, newest first; then the value
    // "<ref>@{<count>}" names: the new value of the entry before the oldest one read, or, for a reflog read to its
    // start, the oldest entry's old value when it records one.
    const qsizetype taken = std::min<qsizetype>(entries.size(), reflogLimit);
    QStringList former;
    for (qsizetype at = entries.size() - 1; at >= entries.size() - taken; --at)
        former.append(QString::fromLatin1(entries[at].second));
    if (entries.size() > taken)
        former.append(QString::fromLatin1(entries[entries.size() - taken - 1].second));
    else if (!isNullId(entries.first().first))
        former.append(QString::fromLatin1(entries.first().first));
    return former;
}

bool UpstreamHistory::dropped(const PresetGitRunner& runner, const QString& root,
    const std::optional<QString>& commonDirectory, const QString& head, const QString& trackingRef,
    const QString& upstreamTip, int ahead, const Domain::CancellationToken& token)
{
    std::optional<QStringList> read
        = commonDirectory ? formerFromFile(*commonDirectory, trackingRef, token) : std::nullopt;
    QStringList former;
    if (read) {
        former = std::move(*read);
    } else {
        const GitResult reflog = runner.run(root,
            { u"log"_s, u"-g"_s, u"--no-show-signature"_s, u"--format=%H"_s,
                u"--max-count="_s + QString::number(reflogLimit), trackingRef, u"--"_s },
            token);
        former = GitBytes::decodeStrict(reflog.standardOutput).split(u'\n', Qt::SkipEmptyParts);

        // The value the ref had before the oldest entry read; a reflog read to its start has none, and git says so
        // with a failure that is not an error here.
        const GitResult before = runner.run(root,
            { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s,
                trackingRef + u"@{"_s + QString::number(former.size()) + u'}' },
            token, { .allowedExit = AllowedExit::any });
        if (before.exitCode == 0)
            former.append(GitBytes::strictText(before.standardOutput).trimmed());
    }

    Domain::GitObjectId::validate(head);
    Domain::GitObjectId::validate(upstreamTip);
    for (const QString& id : former)
        Domain::GitObjectId::validate(id);

    QByteArray input = head.toLatin1() + '\n' + '^' + upstreamTip.toLatin1() + '\n';
    for (const QString& id : former)
        input += '^' + id.toLatin1() + '\n';
    const GitResult counted
        = runner.run(root, { u"rev-list"_s, u"--count"_s, u"--stdin"_s }, token, { .standardInput = input });
    const std::optional<int> count
        = GitBytes::decimal<int>(GitBytes::strictText(counted.standardOutput).trimmed()).value;
    if (!count)
        throw Domain::FormatException();
    return *count < ahead;
}

} // namespace Orvo::Infrastructure
