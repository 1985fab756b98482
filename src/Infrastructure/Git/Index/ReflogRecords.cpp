/*
 * Groups NUL-terminated records by fours into reflog entries and stops at the first whose subject
 * has the wanted prefix and whose commit is not excluded.
 */
#include "Infrastructure/Git/Index/ReflogRecords.h"

#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <QList>

namespace Orvo::Infrastructure {

std::optional<ReflogEntry> ReflogRecords::findMarked(
    const QByteArray& output, const QString& subjectPrefix, const QString& excludedId)
{
    QList<QByteArray> entry;
    for (const QByteArray& record : NulRecordReader::records(output)) {
        entry << record;
        if (entry.size() < 4)
            continue;
        const QString id = QString::fromLatin1(entry[0]);
        if (QString::fromUtf8(entry[3]).startsWith(subjectPrefix) && id != excludedId)
            return ReflogEntry { .id = id,
                .parents = QString::fromLatin1(entry[1]),
                .tree = QString::fromLatin1(entry[2]),
                .subject = QString::fromUtf8(entry[3]) };
        // Makes the next record entry[0] again: records 0 to 3 form the first entry, 4 to 7 the
        // second.
        entry.clear();
    }
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
