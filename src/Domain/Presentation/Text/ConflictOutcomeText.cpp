#include "Domain/Presentation/Text/ConflictOutcomeText.h"

namespace Orvo::Domain::ConflictOutcomeText {

QString side(int choice)
{
    switch (choice) {
    case 0: return QStringLiteral("mine");
    case 1: return QStringLiteral("theirs");
    default: return QStringLiteral("both sides");
    }
}

QString resolvedWith(const QString& path, int choice)
{
    return path + QStringLiteral(" resolved with ") + side(choice) + QLatin1Char('.');
}

QString resolvedAsDeleted(const QString& path, int choice)
{
    return path + QStringLiteral(" resolved as deleted, as ") + side(choice) + QStringLiteral(" had it.");
}

QString blockUses(int index, int count, const QString& path, int choice)
{
    return QStringLiteral("Conflict ") + QString::number(index) + QStringLiteral(" of ") + QString::number(count)
        + QStringLiteral(" in ") + path + QStringLiteral(" now uses ") + side(choice) + QLatin1Char('.');
}

QString markersStillThere(const QString& path)
{
    return path
        + QStringLiteral(" still contains conflict markers. Choose a side for each block or edit the file, then mark "
                         "it as resolved.");
}

} // namespace Orvo::Domain::ConflictOutcomeText
