/*
 * Reads NUL-terminated status output into branch details and a list of files, in one pass. The
 * first byte of each record selects its layout: untracked or ignored, header, changed, renamed or
 * conflicted. A rename takes up two records, so the loop body itself moves the iterator on.
 * Malformed input ends the parse with FormatException, and no partial result is returned.
 */
#include "Infrastructure/Git/Parsing/StatusParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <QByteArrayView>

namespace Orvo::Infrastructure {

using Domain::FileStatus;
using Domain::FormatException;
using Domain::GitPath;

namespace {

[[noreturn]] void fail(const char* sentence)
{
    throw FormatException(QString::fromLatin1(sentence));
}

// The value of a header line with the given prefix, or nothing when the record is another header.
std::optional<QString> headerValue(QByteArrayView record, QByteArrayView prefix)
{
    if (record.size() < prefix.size() || !record.startsWith(prefix))
        return std::nullopt;
    return GitBytes::decodeLenient(record.sliced(prefix.size()));
}

// The path stays as raw bytes, so GitPath receives exactly what git wrote.
struct Change {
    QByteArray path;
    bool workingTreeHasNoFile = false;
};

// Passes the fixed fields of a '1', '2' or 'u' record; the rest is the path, which may hold spaces.
Change readChange(const QByteArray& record, int spaces, int modeField)
{
    Change change;
    qsizetype at = 0;
    for (int field = 0; field < spaces; ++field) {
        // Fields are counted by their spaces and the path is whatever follows the last one, so "a
        // b.txt" stays whole.
        const qsizetype space = record.indexOf(' ', at);
        if (space < 0)
            fail("Incomplete status record.");
        if (field == modeField) {
            const QByteArrayView mode = QByteArrayView(record).sliced(at, space - at);
            // Mode 000000 stands for a missing file and 160000 for a submodule, which is a
            // directory.
            change.workingTreeHasNoFile = mode == "000000" || mode == "160000";
        }
        at = space + 1;
    }
    change.path = record.sliced(at);
    return change;
}

} // namespace

StatusRecords StatusParser::parse(const QByteArray& output)
{
    std::optional<QString> branch;
    std::optional<QString> head;
    std::optional<QString> upstream;
    bool sawHead = false;
    bool sawOid = false;
    QList<FileStatus> files;

    const auto records = NulRecordReader::records(output);
    for (auto it = records.begin(); it != records.end(); ++it) {
        // A copy: reading a rename's source record moves the iterator on.
        const QByteArray record = *it;
        // Three bytes are the least a '?' or '!' record needs: the mark, a space and one byte of
        // path. This also makes the sliced(2) below valid.
        if (record.size() < 3)
            fail("Invalid status record.");
        const char kind = record[0];
        switch (kind) {
        case '?':
        case '!': {
            const QChar state = QLatin1Char(kind);
            files.append(FileStatus { .path = GitPath(record.sliced(2)), .index = state, .worktree = state });
            break;
        }
        case '#':
            if (auto value = headerValue(record, "# branch.head ")) {
                // A detached head leaves branch empty but still sets sawHead, which tells it apart
                // from output without this header. The oid header below treats "(initial)" the
                // same way.
                branch = *value == QLatin1String("(detached)") ? std::nullopt : std::move(value);
                sawHead = true;
            } else if (auto value = headerValue(record, "# branch.oid ")) {
                head = *value == QLatin1String("(initial)") ? std::nullopt : std::move(value);
                sawOid = true;
            } else if (auto value = headerValue(record, "# branch.upstream ")) {
                upstream = std::move(value);
            }
            break;
        case '1':
        case '2':
        case 'u': {
            // An ordinary change has 8 spaces before its path, a rename 9 because of its score,
            // and a conflict 10 because it lists three stages. The working tree mode is field 5,
            // counted from 0, or field 6 in a conflict, after one more stage mode.
            const Change change = readChange(record, kind == '1' ? 8 : kind == '2' ? 9 : 10, kind == 'u' ? 6 : 5);
            std::optional<GitPath> source;
            if (kind == '2') {
                // The old path follows as a record of its own; left unread, it would be parsed as
                // the next status record.
                ++it;
                if (it == records.end())
                    fail("Missing rename source.");
                source = GitPath(*it);
            }
            // Passing the fixed fields guarantees the bytes up to offset 8 exist.
            const bool isSubmodule = record[5] == 'S';
            // Offsets 2 and 3 hold the index and working tree letters, offsets 5 to 8 the
            // submodule state. "SC.U" means a submodule that moved and has changes of its own;
            // "N..." leaves all three submodule flags false.
            files.append(FileStatus { .path = GitPath(change.path),
                .index = QLatin1Char(record[2]),
                .worktree = QLatin1Char(record[3]),
                .originalPath = std::move(source),
                .isConflict = kind == 'u',
                .isSubmodule = isSubmodule,
                .isSubmoduleMoved = isSubmodule && record[6] == 'C',
                .submoduleHasOwnChanges = isSubmodule && (record[7] == 'M' || record[8] == 'U'),
                .workingTreeHasNoFile = change.workingTreeHasNoFile,
                .submoduleIsCheckedOut = false });
            break;
        }
        default: fail("Unknown status record.");
        }
    }
    // The last argument needs both headers to have been seen, even if their values came out empty;
    // a missing upstream header does not affect it.
    return StatusRecords(std::move(branch), std::move(head), std::move(upstream), std::move(files), sawHead && sawOid);
}

} // namespace Orvo::Infrastructure
