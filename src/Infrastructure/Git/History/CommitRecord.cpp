/*
 * Turns the NUL-separated output of one commit into a summary and its full message. The format
 * strings and the field counts used for parsing must change together, since fields are recognised
 * by position alone.
 */
#include "Infrastructure/Git/History/CommitRecord.h"

#include "Infrastructure/Git/History/CommitSummary.h"
#include "Infrastructure/Git/Parsing/FormatFailure.h"

#include <array>

namespace Orvo::Infrastructure {

namespace {

// The record split into `count` fields: each but the last ends at the next NUL, the last runs to the end.
template <std::size_t count> std::array<QByteArrayView, count> fields(QByteArrayView record)
{
    std::array<QByteArrayView, count> result;
    qsizetype start = 0;
    for (std::size_t at = 0; at + 1 < count; ++at) {
        const qsizetype end = record.indexOf('\0', start);
        if (end < 0)
            failFormat("Incomplete history record.");
        result[at] = record.sliced(start, end - start);
        start = end + 1;
    }
    // The last field may itself contain NULs. Signed parsing relies on this: split in three, "G",
    // the signer and a remainder that is the whole unsigned record.
    result[count - 1] = record.sliced(start);
    return result;
}

// The body is used twice: the summary takes its subject from it, and the message keeps it whole.
CommitRecord fromFields(const std::array<QByteArrayView, 6>& field)
{
    return CommitRecord { .summary = CommitSummary::of(field[0], field[1], field[2], field[3], field[4], field[5]),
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
    // The slice drops the 9 characters of "--format=", which the signature part already supplies.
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
