/*
 * Turns git's porcelain blame output into numbered lines with their commits. parse() and read()
 * differ just in where lines come from, whole bytes or a stream; both hand a line source to
 * parseLines(), which reads an entry as a header, key lines and a TAB line with the text. Commit
 * details are remembered by id, since git prints them in full once, and commit() and located()
 * build them from the keys. Malformed input ends in a format failure, too many lines in
 * GitOutputLimitException.
 */
#include "Infrastructure/Git/History/BlamePorcelain.h"

#include "Infrastructure/Git/Parsing/FormatFailure.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

namespace Orvo::Infrastructure {

namespace {

// The last second of the year 9999.
constexpr qint64 latestTime = 253402300799;

// "author A B" gives the key "author" and the value "A B"; a line without a space, such as
// "boundary", is a key with an empty value. The returned view points into the line.
QByteArrayView valueOf(QByteArrayView line, QByteArray& key)
{
    const qsizetype space = line.indexOf(' ');
    if (space < 0) {
        key = line.toByteArray();
        return {};
    }
    key = line.first(space).toByteArray();
    return line.sliced(space + 1);
}

} // namespace

namespace {

// What a header line ("<id> <original line> <final line>" and, on a group's first line, "<count>") holds, split at
// every space (an empty field between two spaces counts as one): read at once, since the stream's next line may
// take the place of its bytes. The id is kept as text only when the line may start a group.
struct Header {
    qsizetype fields = 0;
    QString id;
    // The final line's number; -1 when it is no 32-bit decimal number.
    int finalLine = -1;
};

Header headerOf(QByteArrayView line, bool startsGroup)
{
    Header header;
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = line.indexOf(' ', start);
        const QByteArrayView field = space < 0 ? line.sliced(start) : line.sliced(start, space - start);
        // The third field is the final line: "<id> 10 12 3" gives finalLine 12 and four fields,
        // the fourth marking the start of a group.
        if (header.fields == 2) {
            const std::optional<qint64> number
                = GitBytes::decimal<qint64>(field, { .limit = std::numeric_limits<int>::max() }).value;
            header.finalLine = number ? static_cast<int>(*number) : -1;
        }
        ++header.fields;
        if (space < 0)
            break;
        start = space + 1;
    }
    // Lines inside a group skip this conversion, as their commit is copied from the line before.
    // Without a space, indexOf() gives -1, which is raised to 0 for an empty id; such a header is
    // then refused for having too few fields.
    if (startsGroup || header.fields >= 4)
        header.id = QString::fromLatin1(line.first(std::max<qsizetype>(line.indexOf(' '), 0)));
    return header;
}

// The lines of git's output one after another (nothing at the end), as a function; an entry cut short fails. A line
// of the group before it (a header of three fields) shares that line's commit, so most lines cost their text alone.
// `handOver`, when set, takes the first lines once more follow them.
template <typename NextLine>
Domain::FileBlame parseLines(const NextLine& next, const Domain::BlameFirstLines& handOver = {})
{
    // The end of the output is normal before a header but an error inside an entry, so the lines
    // after a header are read through this.
    const auto required = [&next] {
        const std::optional<QByteArrayView> line = next();
        if (!line)
            failFormat("Incomplete blame output.");
        return *line;
    };
    Domain::FileBlame blame;
    QHash<QString, Domain::BlameCommit> known;
    while (const std::optional<QByteArrayView> first = next()) {
        // Tested once a further header has been read, so a file with exactly LineLimit lines still
        // succeeds.
        if (blame.lines.size() >= BlamePorcelain::LineLimit)
            throw GitOutputLimitException();
        // The size equals FirstLines at one header at most, so the call happens once, and not at
        // all when the file ends there.
        if (handOver && blame.lines.size() == BlamePorcelain::FirstLines)
            handOver(blame);
        const Header header = headerOf(*first, blame.lines.isEmpty());
        if (header.fields < 3)
            failFormat("Invalid blame header.");

        // Keys and values are copied because reading the next line may replace the bytes the views
        // point to.
        BlamePorcelain::Keys keys;
        QByteArrayView content;
        for (;;) {
            const QByteArrayView line = required();
            if (line.startsWith('\t')) {
                content = line.sliced(1);
                break;
            }
            QByteArray key;
            const QByteArrayView value = valueOf(line, key);
            keys.insert(QString::fromLatin1(key), value.toByteArray());
        }

        Domain::BlameCommit commit;
        // The very first line has no predecessor, so it takes the other branch even with three
        // fields; headerOf() was told to keep its id for that.
        if (header.fields < 4 && !blame.lines.isEmpty()) {
            commit = blame.lines.last().commit;
        } else {
            const QString& id = header.id;
            if (const auto found = known.constFind(id); found != known.cend()) {
                // A group of a known commit that brings its own filename comes from another place
                // in that commit, so path and previous are set anew; otherwise the remembered
                // values hold.
                commit = keys.contains(QStringLiteral("filename")) ? BlamePorcelain::located(*found, keys) : *found;
            } else {
                commit = BlamePorcelain::commit(id, keys);
                known.insert(id, commit);
            }
        }
        // Removes all trailing CRs, so "a\r\r" becomes "a". The text view points at the latest
        // line read and must be used before the next call.
        while (content.endsWith('\r'))
            content.chop(1);
        // The number was read with the header, where -1 marks an unreadable one.
        if (header.finalLine < 0)
            failFormat("Invalid blame line number.");
        Domain::BlameLine blamed {
            .number = header.finalLine, .text = QString::fromUtf8(content), .commit = std::move(commit)
        };
        blame.lines.append(std::move(blamed));
    }
    return blame;
}

} // namespace

Domain::FileBlame BlamePorcelain::parse(QByteArrayView output)
{
    qsizetype position = 0;
    return parseLines([&]() -> std::optional<QByteArrayView> {
        // A position equal to the size means that the last line ended with LF and nothing is left.
        if (position >= output.size())
            return std::nullopt;
        return nextLine(output, position);
    });
}

Domain::FileBlame BlamePorcelain::read(
    GitRecordStream& lines, const Domain::CancellationToken& token, const Domain::BlameFirstLines& first)
{
    return parseLines([&] { return lines.read(token, 1); }, first);
}

// Returns the line without its LF and moves position behind it: in "ab\ncd\n" a call at 0 gives
// "ab" and moves to 3. Bytes without a closing LF count as cut output and fail.
QByteArrayView BlamePorcelain::nextLine(QByteArrayView output, qsizetype& position)
{
    const qsizetype end = output.indexOf('\n', position);
    if (end < 0)
        failFormat("Incomplete blame output.");
    const QByteArrayView line = output.sliced(position, end - position);
    position = end + 1;
    return line;
}

QByteArray BlamePorcelain::field(const Keys& keys, const QString& key)
{
    const auto found = keys.constFind(key);
    if (found == keys.cend())
        failFormat("Incomplete blame commit.");
    return *found;
}

int BlamePorcelain::number(const QString& text)
{
    const std::optional<qint64> value
        = GitBytes::decimal<qint64>(text.toLatin1(), { .limit = std::numeric_limits<int>::max() }).value;
    if (!value)
        failFormat("Invalid blame line number.");
    return static_cast<int>(*value);
}

// The limit keeps the date within year 9999; the result is in UTC, and the author's own zone is
// not applied.
QDateTime BlamePorcelain::time(QByteArrayView bytes)
{
    const std::optional<qint64> seconds = GitBytes::decimal<qint64>(bytes, { .limit = latestTime }).value;
    if (!seconds)
        failFormat("Invalid blame time.");
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::OffsetFromUTC, 0);
}

Domain::BlameCommit BlamePorcelain::commit(const QString& id, const Keys& keys)
{
    const Domain::BlameCommit commit { .id = id,
        .author = QString::fromUtf8(field(keys, QStringLiteral("author"))),
        .time = time(field(keys, QStringLiteral("author-time"))),
        .summary = QString::fromUtf8(field(keys, QStringLiteral("summary"))),
        .path = Domain::GitPath(unquote(field(keys, QStringLiteral("filename")))) };
    // Adds what depends on the place, including the optional previous commit, so a first sighting
    // and a later group go through the same code.
    return located(commit, keys);
}

Domain::BlameCommit BlamePorcelain::located(const Domain::BlameCommit& commit, const Keys& keys)
{
    Domain::BlameCommit placed = commit;
    placed.path = Domain::GitPath(unquote(field(keys, QStringLiteral("filename"))));
    // Cleared first, since the remembered commit may carry a previous from another group while
    // this group has none.
    placed.previous = std::nullopt;
    placed.previousPath = std::nullopt;
    const auto previous = keys.constFind(QStringLiteral("previous"));
    if (previous != keys.cend()) {
        // The value is "<id> <path>", split at the first space because the path may contain spaces
        // itself.
        const qsizetype space = previous->indexOf(' ');
        if (space < 0)
            failFormat("Invalid blame previous commit.");
        placed.previous = QString::fromLatin1(previous->first(space));
        placed.previousPath = Domain::GitPath(unquote(QByteArrayView(*previous).sliced(space + 1)));
    }
    return placed;
}

QByteArray BlamePorcelain::unquote(QByteArrayView value)
{
    // Git quotes a path when it holds special bytes; others are returned unchanged. The size test
    // stops a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value.toByteArray();
    const QByteArrayView inner = value.sliced(1, value.size() - 2);
    QByteArray bytes;
    bytes.reserve(inner.size());
    for (qsizetype at = 0; at < inner.size(); ++at) {
        const char c = inner[at];
        if (c != '\\') {
            bytes.append(c);
            continue;
        }
        if (at + 1 >= inner.size())
            failFormat("Invalid blame path.");
        const char letter = inner[at + 1];
        if (letter == '"' || letter == '\\' || QByteArrayView("abfnrtv").contains(letter)) {
            bytes.append(escaped(letter));
            at += 1;
            continue;
        }
        // The backslash and three digits take four bytes, at to at + 3. With 4 bytes left the test
        // passes, with 3 it fails.
        if (at + 4 > inner.size())
            failFormat("Invalid blame path.");
        bytes.append(octal(inner.sliced(at + 1, 3)));
        // Together with the loop's own step this moves past all four bytes.
        at += 3;
    }
    return bytes;
}

char BlamePorcelain::escaped(char letter)
{
    switch (letter) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    // Covers the quote and the backslash, which stand for themselves.
    default: return letter;
    }
}

char BlamePorcelain::octal(QByteArrayView digits)
{
    if (digits.size() != 3)
        failFormat("Invalid blame path.");
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '7')
            failFormat("Invalid blame path.");
        // "303" goes 3, 24, 195, which is the byte 0xC3. Each escape gives one byte, so a UTF-8
        // character may need several of them.
        value = value * 8 + (c - '0');
    }
    // Three octal digits reach 511 ("777"), while a byte ends at 255 ("377").
    if (value > 255)
        failFormat("Invalid blame path.");
    return static_cast<char>(value);
}

} // namespace Orvo::Infrastructure
