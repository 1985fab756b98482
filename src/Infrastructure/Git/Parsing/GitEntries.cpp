/*
 * Recognises submodule entries and LFS filter answers in raw git output, comparing bytes and
 * decoding only the paths it returns.
 */
#include "Infrastructure/Git/Parsing/GitEntries.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

namespace Orvo::Infrastructure {

bool GitEntries::isGitlink(QByteArrayView entry)
{
    return entry.startsWith(QByteArrayView("160000 "));
}

bool GitEntries::haveLfsFilter(const QList<QByteArray>& records)
{
    // Looks only at the values, at indexes 2, 5, 8 and so on, so a file that is itself named "lfs"
    // does not count.
    for (qsizetype i = 2; i < records.size(); i += 3) {
        if (records[i] == QByteArrayView("lfs"))
            return true;
    }
    return false;
}

std::optional<bool> GitEntries::lfsFilterAnswer(const QByteArray& output, qsizetype paths)
{
    QList<QByteArray> records;
    try {
        records = NulRecordReader::recordList(output);
    } catch (const Domain::FormatException&) {
        return std::nullopt;
    }
    // Two paths need exactly six records; a short answer must not pass for "no LFS".
    if (records.size() != 3 * paths)
        return std::nullopt;
    return haveLfsFilter(records);
}

QStringList GitEntries::gitlinkPaths(const QByteArray& output)
{
    QStringList paths;
    for (const QByteArray& record : NulRecordReader::records(output)) {
        if (!isGitlink(record))
            continue;
        // Cuts at the first tab, so later tabs stay in the path.
        const qsizetype tab = record.indexOf('\t');
        if (tab >= 0)
            paths << QString::fromUtf8(record.mid(tab + 1));
    }
    return paths;
}

} // namespace Orvo::Infrastructure
