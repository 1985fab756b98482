/*
 * Turns errno values into the system's wording and into exceptions that name the path.
 */
#include "Domain/Errors/SystemErrors.h"

#include "Domain/Errors/OrvoException.h"

#include <cerrno>
#include <system_error>

namespace Orvo::Domain::SystemErrors {

QString text(int error)
{
    return QString::fromLocal8Bit(std::system_category().message(error));
}

void throwForPath(int error, const QString& path, const QString& failure)
{
    switch (error) {
    case ENOENT: throw IOException(QStringLiteral("Could not find file '%1'.").arg(path));
    case EACCES:
    case EPERM: throw AccessDeniedException(QStringLiteral("Access to the path '%1' is denied.").arg(path));
    // Both values go in with one arg call, so a path containing %2 stays as it is.
    default: throw IOException(failure.arg(path, text(error)));
    }
}

} // namespace Orvo::Domain::SystemErrors
