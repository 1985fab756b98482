/*
 * Turns git's index listing into the input of the attribute query and counts the answers that come
 * back. Each loop ends when the stream has no further record.
 */
#include "Infrastructure/Git/Lfs/LfsFilterRecords.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"

namespace Orvo::Infrastructure {

QByteArray LfsFilterRecords::paths(GitOutputStream& output, const Domain::CancellationToken& token)
{
    GitRecordStream records(output);
    QByteArray paths;
    while (const auto record = records.read(token, 1)) {
        // With -z git leaves paths unquoted, so only the first tab is the separator; a later one
        // belongs to the path.
        const qsizetype tab = record->indexOf('\t');
        if (tab < 0)
            throw Domain::FormatException(QStringLiteral("Invalid path record."));
        paths.append(record->sliced(tab + 1));
        paths.append('\0');
    }
    return paths;
}

int LfsFilterRecords::countLfs(GitOutputStream& output, const Domain::CancellationToken& token)
{
    GitRecordStream records(output);
    int count = 0;
    while (const auto record = records.read(token, 3)) {
        // The record keeps the NULs between its fields but not the closing one:
        // "a.bin\0filter\0lfs" gives "lfs".
        const QByteArrayView value = record->sliced(record->lastIndexOf('\0') + 1);
        if (value == QByteArrayView("lfs"))
            ++count;
    }
    return count;
}

} // namespace Orvo::Infrastructure
