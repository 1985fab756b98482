/*
 * Splits one line of ref output at its NULs into a record, or throws when the parts do not add up.
 */
#include "Infrastructure/Git/Branches/RemoteRefParser.h"

#include "Domain/Errors/OrvoException.h"

#include <QStringList>

namespace Orvo::Infrastructure {

RemoteRefRecord RemoteRefParser::parse(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == u'\r')
        --end;
    // Empty parts must stay, since an ordinary ref has no symbolic target.
    const QStringList parts = line.left(end).split(QChar(u'\0'), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        throw Domain::FormatException(QStringLiteral("Invalid remote ref."));
    return RemoteRefRecord { parts[0], parts[1], !parts[2].isEmpty() };
}

} // namespace Orvo::Infrastructure
