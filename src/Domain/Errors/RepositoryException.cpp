/*
 * Turns a repository error kind into the fixed name that RepositoryException passes to its base as
 * the message.
 */
#include "Domain/Errors/RepositoryException.h"

namespace Orvo::Domain {

QString repositoryErrorName(RepositoryError error)
{
    // The names match the enumerators letter for letter, so a new enumerator needs its own case;
    // without one its message would be just a number, such as "10" for the value 10.
    switch (error) {
    case RepositoryError::PathUnavailable: return QStringLiteral("PathUnavailable");
    case RepositoryError::NotRepository: return QStringLiteral("NotRepository");
    case RepositoryError::UnsafeDirectory: return QStringLiteral("UnsafeDirectory");
    case RepositoryError::BareRepository: return QStringLiteral("BareRepository");
    case RepositoryError::GitMissing: return QStringLiteral("GitMissing");
    case RepositoryError::GitTooOld: return QStringLiteral("GitTooOld");
    case RepositoryError::InvalidGitVersion: return QStringLiteral("InvalidGitVersion");
    case RepositoryError::ReadFailed: return QStringLiteral("ReadFailed");
    case RepositoryError::OutputTooLarge: return QStringLiteral("OutputTooLarge");
    case RepositoryError::ChangedDuringRead: return QStringLiteral("ChangedDuringRead");
    }
    return QString::number(static_cast<int>(error));
}

} // namespace Orvo::Domain
