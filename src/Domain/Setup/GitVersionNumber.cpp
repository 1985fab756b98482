/*
 * Writes a version as three unpadded decimals, so { 2, 43, 0 } gives "2.43.0", and hashes those
 * same parts.
 */
#include "Domain/Setup/GitVersionNumber.h"

#include <QHashFunctions>

namespace Orvo::Domain {

QString GitVersionNumber::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

size_t qHash(const GitVersionNumber& version, size_t seed) noexcept
{
    return qHashMulti(seed, version.major, version.minor, version.patch);
}

} // namespace Orvo::Domain
