#include "Infrastructure/Git/Branches/BranchRefParser.h"

#include "Domain/Errors/OrvoException.h"

#include <QStringList>

namespace Orvo::Infrastructure {

namespace {

QString withoutTrailingCarriageReturns(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == u'\r')
        --end;
    return line.left(end);
}

} // namespace

BranchRefRecord BranchRefParser::parse(const QString& line)
{
    const QStringList parts = withoutTrailingCarriageReturns(line).split(QChar(u'\0'), Qt::KeepEmptyParts);
    if (parts.size() != 5)
        throw Domain::FormatException(QStringLiteral("Invalid branch record."));
    return BranchRefRecord { parts[0], parts[1], parts[2], parts[3], parts[4] == QStringLiteral("*") };
}

} // namespace Orvo::Infrastructure
