#include "Domain/Presentation/Text/SyncOutcomeText.h"

namespace Orvo::Domain::SyncOutcomeText {

namespace {

constexpr int silentMinutes = 2;
constexpr int mostMappings = 32;

} // namespace

QString stateUnsupported(const QString& action)
{
    return QStringLiteral("The repository changed or has an unsupported state. Refresh and review before ") + action
        + QLatin1Char('.');
}

QString destinationUnreadable(const QString& reason)
{
    return QStringLiteral("The push destination could not be read. ") + reason + QStringLiteral(" Nothing was sent.");
}

QString overlappingNames(const QString& first, const QString& second)
{
    return QStringLiteral("The names of remotes ") + first + QStringLiteral(" and ") + second
        + QStringLiteral(" overlap, so their remote-tracking branches mix. Rename one of them before synchronizing.");
}

const QString& serverSilent()
{
    static const QString text = QStringLiteral("The server sent nothing for ") + QString::number(silentMinutes)
        + QStringLiteral(" minutes, so Orvo stopped waiting. Check the connection or the sign-in, then try again.");
    return text;
}

const QString& mappingCount()
{
    static const QString text = QStringLiteral("A remote needs between 1 and ") + QString::number(mostMappings)
        + QStringLiteral(" supported branch fetch mappings.");
    return text;
}

} // namespace Orvo::Domain::SyncOutcomeText
