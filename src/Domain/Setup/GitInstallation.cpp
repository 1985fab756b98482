/*
 * Turns an installation into text and into a hash; both use path, version and origin, so
 * installations that compare equal hash alike.
 */
#include "Domain/Setup/GitInstallation.h"

#include <QHashFunctions>

namespace Orvo::Domain {

QString GitInstallation::toString() const
{
    return QStringLiteral("GitInstallation { Path = %1, Version = %2, Origin = %3 }")
        .arg(path, version.toString(), gitOriginName(origin));
}

size_t qHash(const GitInstallation& installation, size_t seed) noexcept
{
    return qHashMulti(seed, installation.path, installation.version, static_cast<int>(installation.origin));
}

} // namespace Orvo::Domain
