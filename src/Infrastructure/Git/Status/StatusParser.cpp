#include "Infrastructure/Git/Status/StatusParser.h"

#include "Infrastructure/Git/Parsing/FormatFailure.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <QByteArrayView>

#include <optional>

namespace Orvo::Infrastructure {

using Domain::FileStatus;
using Domain::GitPath;

namespace {

// A path as a row names it. An empty one would stand for the whole working tree in any later
// command that names the row, so it is refused.
GitPath rowPath(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        failFormat("Invalid status record.");
    return GitPath(bytes);
}

// The value of a header line with the given prefix, or nothing when the record is another header.
std::optional<QString> headerValue(QByteArrayView record, QByteArrayView prefix)
{
    if (record.size() < prefix.size() || !record.startsWith(prefix))
        return std::nullopt;
    return GitBytes::decodeLenient(record.sliced(prefix.size()));
}

struct Change {
    QByteArrayView path;
    bool workingTreeHasNoFile = false;
};

// Passes the fixed fields of a '1', '2' or 'u' record; the rest is the path, which may hold spaces.
Change readChange(QByteArrayView record, int spaces, int modeField)
{
    Change change;
    qsizetype at = 0;
    for (int field = 0; field < spaces; ++field) {
        const qsizetype space = record.indexOf(' ', at);
        if (space < 0)
            failFormat("Incomplete status record.");
        if (field == modeField) {
            const QByteArrayView mode = record.sliced(at, space - at);
            change.workingTreeHasNoFile = mode == "000000" || mode == "160000";
        }
        at = space + 1;
    }
    change.path = record.sliced(at);
    return change;
}

// Walks the records that next() hands out one by one (nothing at the end); each view stays valid
// only until the following call.
template <typename Next> StatusRecords parseRecords(Next next)
{
    std::optional<QString> branch;
    std::optional<QString> head;
    std::optional<QString> upstream;
    std::optional<int> ahead;
    std::optional<int> behind;
    bool sawHead = false;
    bool sawOid = false;
    QList<FileStatus> files;

    while (const std::optional<QByteArrayView> current = next()) {
        const QByteArrayView record = *current;
        if (record.size() < 3)
            failFormat("Invalid status record.");
        const char kind = record[0];
        switch (kind) {
        case '?':
        case '!': {
            // Filled in place: an optimised build otherwise warns of the new row's empty original path as copied
            // uninitialised.
            const QChar state = QLatin1Char(kind);
            FileStatus& row = files.emplaceBack();
            row.path = rowPath(record.sliced(2));
            row.index = state;
            row.worktree = state;
            break;
        }
        case '#':
            if (auto value = headerValue(record, "# branch.head ")) {
                branch = *value == QLatin1String("(detached)") ? std::nullopt : std::move(value);
                sawHead = true;
            } else if (auto value = headerValue(record, "# branch.oid ")) {
                head = *value == QLatin1String("(initial)") ? std::nullopt : std::move(value);
                sawOid = true;
            } else if (auto value = headerValue(record, "# branch.upstream ")) {
                upstream = std::move(value);
            } else if (auto value = headerValue(record, "# branch.ab ")) {
                // "+<ahead> -<behind>"; anything else counts nothing.
                const QStringList counts = value->split(u' ');
                const std::optional<int> first = counts.size() == 2 && counts[0].startsWith(u'+')
                    ? GitBytes::decimal<int>(counts[0].mid(1)).value
                    : std::nullopt;
                const std::optional<int> second = counts.size() == 2 && counts[1].startsWith(u'-')
                    ? GitBytes::decimal<int>(counts[1].mid(1)).value
                    : std::nullopt;
                if (first && second) {
                    ahead = first;
                    behind = second;
                }
            }
            break;
        case '1':
        case '2':
        case 'u': {
            const Change change = readChange(record, kind == '1' ? 8 : kind == '2' ? 9 : 10, kind == 'u' ? 6 : 5);
            // Taken before the next record is read: the view ends there. Passing the fixed fields
            // guarantees the bytes up to offset 8 exist.
            const GitPath path = rowPath(change.path);
            const QChar index = QLatin1Char(record[2]);
            const QChar worktree = QLatin1Char(record[3]);
            const bool isSubmodule = record[5] == 'S';
            const bool moved = isSubmodule && record[6] == 'C';
            const bool ownChanges = isSubmodule && (record[7] == 'M' || record[8] == 'U');
            std::optional<GitPath> source;
            if (kind == '2') {
                const std::optional<QByteArrayView> sourceRecord = next();
                if (!sourceRecord)
                    failFormat("Missing rename source.");
                source = rowPath(*sourceRecord);
            }
            files.append(FileStatus { .path = path,
                .index = index,
                .worktree = worktree,
                .originalPath = std::move(source),
                .isConflict = kind == 'u',
                .isSubmodule = isSubmodule,
                .isSubmoduleMoved = moved,
                .submoduleHasOwnChanges = ownChanges,
                .workingTreeHasNoFile = change.workingTreeHasNoFile });
            break;
        }
        default: failFormat("Unknown status record.");
        }
    }
    return StatusRecords { .branch = std::move(branch),
        .head = std::move(head),
        .upstream = std::move(upstream),
        .ahead = ahead,
        .behind = behind,
        .files = std::move(files),
        .hasHeader = sawHead && sawOid };
}

} // namespace

StatusRecords StatusParser::parse(const QByteArray& output)
{
    const auto records = NulRecordReader::records(output);
    auto it = records.begin();
    bool started = false;
    return parseRecords([&]() -> std::optional<QByteArrayView> {
        if (started)
            ++it;
        started = true;
        if (it == records.end())
            return std::nullopt;
        return QByteArrayView(*it);
    });
}

StatusRecords StatusParser::parse(GitRecordStream& records, const Domain::CancellationToken& token)
{
    return parseRecords([&]() { return records.read(token, 1); });
}

} // namespace Orvo::Infrastructure
