/*
 * Finds the path of the running executable through Linux's `/proc` and rejects a missing one.
 */
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"

#include "Domain/Errors/RepositoryException.h"

#include <QFileInfo>

namespace Orvo::Infrastructure::AskPassProgram {

std::optional<QString> current()
{
    const QFileInfo link(QStringLiteral("/proc/self/exe"));
    const QString target = link.symLinkTarget();
    // Linux appends " (deleted)" to the link's target once the file is unlinked, so "/opt/app
    // (deleted)" names nothing git could start.
    if (target.isEmpty() || !target.startsWith(u'/') || target.endsWith(QLatin1String(" (deleted)")))
        return std::nullopt;
    return target;
}

void require(const std::optional<QString>& path)
{
    if (!path || path->isEmpty())
        throw Domain::AccountException(
            QStringLiteral("The Orvo askpass executable is unavailable. Restart the published application."), {});
}

} // namespace Orvo::Infrastructure::AskPassProgram
