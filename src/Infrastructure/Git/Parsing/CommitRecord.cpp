/*
 * Turns one record of git's history output into a CommitRecord. The format strings and the parsers
 * are a pair: format() asks git for six NUL-separated fields, and fromFields() reads them by
 * position, so a change to one needs the same change in the other. A signed record is a plain one
 * with two signature fields in front, which parseSigned() strips before it hands the rest to
 * parse(). Malformed records end in a FormatException.
 */
#include "Infrastructure/Git/Parsing/CommitRecord.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/DisplayText.h"

#include <array>

namespace Orvo::Infrastructure {

namespace {

constexpr int identityCharacters = 256;
constexpr int dateCharacters = 64;
constexpr int subjectCharacters = 1024;
// Four bytes for each of the 1024 subject characters, the most that DisplayText::clip decodes, so
// stopping here costs the subject nothing.
constexpr qsizetype subjectBytes = 4096;

[[noreturn]] void fail(const char* sentence)
{
    throw Domain::FormatException(QString::fromLatin1(sentence));
}

// The record split into `count` fields: each but the last ends at the next NUL, the last runs to the end.
template <std::size_t count> std::array<QByteArrayView, count> fields(QByteArrayView record)
{
    std::array<QByteArrayView, count> result;
    qsizetype start = 0;
    for (std::size_t at = 0; at + 1 < count; ++at) {
        const qsizetype end = record.indexOf('\0', start);
        // Too few separators fail the whole record; surplus ones stay in the last field, which is
        // why the free-form message comes last.
        if (end < 0)
            fail("Incomplete history record.");
        result[at] = record.sliced(start, end - start);
        start = end + 1;
    }
    result[count - 1] = record.sliced(start);
    return result;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The first paragraph of the body on one line.
QString subject(QByteArrayView body)
{
    QByteArray joined;
    bool started = false;
    qsizetype start = 0;
    // Leading blank lines are skipped and the first blank line after text ends the subject: "\nFix
    // a\r\nb\n\nmore" gives "Fix a b". An empty body makes one pass and gives an empty subject.
    while (start <= body.size()) {
        qsizetype end = body.indexOf('\n', start);
        if (end < 0)
            end = body.size();
        QByteArrayView line = body.sliced(start, end - start);
        while (!line.isEmpty() && isBlank(line.back()))
            line.chop(1);
        start = end + 1;
        if (line.isEmpty()) {
            if (started)
                break;
            continue;
        }
        if (started)
            joined.append(' ');
        joined.append(line);
        started = true;
        if (joined.size() >= subjectBytes)
            break;
    }
    return DisplayText::clip(QByteArrayView(joined).first(qMin(joined.size(), subjectBytes)), subjectCharacters);
}

QStringList parents(QByteArrayView bytes)
{
    QStringList ids;
    for (const QByteArray& id : bytes.toByteArray().split(' ')) {
        // A root commit has an empty parent field, which split() returns as one empty piece;
        // skipping it leaves an empty list.
        if (id.isEmpty())
            continue;
        if (!Domain::GitObjectId::isValid(id))
            fail("Invalid parent object ID.");
        ids.append(QString::fromLatin1(id));
    }
    return ids;
}

CommitRecord fromFields(const std::array<QByteArrayView, 6>& field)
{
    if (!Domain::GitObjectId::isValid(field[0]))
        fail("Invalid history object ID.");
    // Only the summary's texts are clipped; the message keeps the full body.
    return CommitRecord { .summary = Domain::HistoryCommit { .id = QString::fromLatin1(field[0]),
                              .author = DisplayText::clip(field[2], identityCharacters),
                              .email = DisplayText::clip(field[3], identityCharacters),
                              .date = DisplayText::clip(field[4], dateCharacters),
                              .subject = subject(field[5]),
                              .parents = parents(field[1]) },
        .message = QString::fromUtf8(field[5]) };
}

} // namespace

const QString& CommitRecord::format()
{
    static const QString text = QStringLiteral("--format=%H%x00%P%x00%aN%x00%aE%x00%aI%x00%B");
    return text;
}

const QString& CommitRecord::signedFormat()
{
    // sliced(9) drops the leading "--format=" of the plain format, so the option name appears
    // once.
    static const QString text = QStringLiteral("--format=%G?%x00%GS%x00") + format().sliced(9);
    return text;
}

CommitRecord CommitRecord::parse(QByteArrayView record)
{
    return fromFields(fields<6>(record));
}

std::pair<CommitRecord, Domain::CommitSignature> CommitRecord::parseSigned(
    QByteArrayView record, const QString& errorText)
{
    const std::array<QByteArrayView, 3> head = fields<3>(record);
    CommitRecord commit = parse(head[2]);
    return { std::move(commit),
        Domain::CommitSignature::fromGit(QString::fromUtf8(head[0]), QString::fromUtf8(head[1]), errorText) };
}

} // namespace Orvo::Infrastructure
