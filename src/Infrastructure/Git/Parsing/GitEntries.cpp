#include "Infrastructure/Git/Parsing/GitEntries.h"

namespace Orvo::Infrastructure {

bool GitEntries::isGitlink(QByteArrayView entry)
{
    return entry.startsWith(QByteArrayView("160000 "));
}

bool GitEntries::haveLfsFilter(const QList<QByteArray>& records)
{
    for (qsizetype i = 2; i < records.size(); i += 3) {
        if (records[i] == QByteArrayView("lfs"))
            return true;
    }
    return false;
}

} // namespace Orvo::Infrastructure
