/*
 * Turns a version line into a supported version or an exception; parsing comes first, so an
 * unreadable line is never reported as GitTooOld.
 */
#include "Infrastructure/Git/Setup/GitVersionPolicy.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Setup/GitVersion.h"

namespace Orvo::Infrastructure {

Domain::GitVersionNumber GitVersionPolicy::require(const QString& line)
{
    const Domain::GitVersionNumber version = GitVersion::parse(line);
    if (!isSupported(version))
        throw Domain::RepositoryException(Domain::RepositoryError::GitTooOld);
    return version;
}

} // namespace Orvo::Infrastructure
