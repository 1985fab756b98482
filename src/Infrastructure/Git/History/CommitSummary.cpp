/*
 * Validates the object ids of a raw history record and clips its texts to fixed limits, so one
 * oversized commit cannot bloat a row. Bad ids throw, while long texts are merely shortened.
 */
#include "Infrastructure/Git/History/CommitSummary.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/DisplayText.h"

#include <QVarLengthArray>

namespace Orvo::Infrastructure {

namespace {

bool isTrailingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

Domain::HistoryCommit CommitSummary::of(QByteArrayView id, QByteArrayView parents, QByteArrayView name,
    QByteArrayView email, QByteArrayView date, QByteArrayView body)
{
    if (!Domain::GitObjectId::isValid(id))
        throw Domain::FormatException(QStringLiteral("Invalid history object ID."));
    return Domain::HistoryCommit { .id = QString::fromLatin1(id),
        .author = DisplayText::clip(name, nameLimit),
        .email = DisplayText::clip(email, nameLimit),
        .date = DisplayText::clip(date, dateLimit),
        .subject = subject(body),
        .parents = CommitSummary::parents(parents),
        .refs = {},
        .path = std::nullopt,
        .originalPath = std::nullopt };
}

QString CommitSummary::subject(QByteArrayView body)
{
    QVarLengthArray<char, subjectBytes> joined;
    bool started = false;
    qsizetype start = 0;
    // The bound includes the end itself, so an empty body takes one pass with an empty line and
    // yields an empty subject.
    while (start <= body.size()) {
        qsizetype end = body.indexOf('\n', start);
        if (end < 0)
            end = body.size();
        QByteArrayView line = body.sliced(start, end - start);
        while (!line.isEmpty() && isTrailingBlank(line.back()))
            line.chop(1);
        start = end + 1;
        // Blank lines before the text are skipped; the first one after it ends the paragraph.
        // "\nFix a\r\nand b\n\nMore" gives "Fix a and b".
        if (line.isEmpty()) {
            if (started)
                break;
            continue;
        }
        if (started && joined.size() < subjectBytes)
            joined.append(' ');
        started = true;
        // The room left falls to 0 once the buffer is full, so later lines add nothing and the
        // array never outgrows its inline storage.
        const qsizetype room = subjectBytes - joined.size();
        joined.append(line.data(), std::min(room, line.size()));
    }
    return DisplayText::clip(QByteArrayView(joined.data(), joined.size()), subjectLimit);
}

QStringList CommitSummary::parents(QByteArrayView bytes)
{
    QStringList ids;
    qsizetype start = 0;
    // Empty input, as for a root commit, skips the loop and gives an empty list.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf(' ', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView entry = bytes.sliced(start, end - start);
        start = end + 1;
        if (entry.isEmpty())
            continue;
        if (!Domain::GitObjectId::isValid(entry))
            throw Domain::FormatException(QStringLiteral("Invalid parent object ID."));
        ids.append(QString::fromLatin1(entry));
    }
    return ids;
}

} // namespace Orvo::Infrastructure
