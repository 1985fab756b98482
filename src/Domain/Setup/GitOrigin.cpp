/*
 * Gives each origin its name for text forms; a value outside the enumeration comes out as its
 * number, 7 as "7".
 */
#include "Domain/Setup/GitOrigin.h"

namespace Orvo::Domain {

QString gitOriginName(GitOrigin origin)
{
    switch (origin) {
    case GitOrigin::Path: return QStringLiteral("Path");
    case GitOrigin::InstallFolder: return QStringLiteral("InstallFolder");
    case GitOrigin::Chosen: return QStringLiteral("Chosen");
    }
    return QString::number(static_cast<int>(origin));
}

} // namespace Orvo::Domain
