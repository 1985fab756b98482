/*
 * Turns a repository error into the sentence the user reads, and words the live refresh status.
 * The version and the polling interval come from constants in the header, so the sentences follow
 * a changed limit without an edit here. No state is kept between calls.
 */
#include "Domain/Presentation/Text/SessionText.h"

namespace Orvo::Domain::SessionText {

namespace {

// Gives "2.43" for the header's 2 and 43. Major and minor stay two integers, so a minor of 10
// would read "2.10" and not shrink to "2.1" as a decimal number could.
QString minimumVersion()
{
    return QString::number(minimumGitMajor) + QLatin1Char('.') + QString::number(minimumGitMinor);
}

} // namespace

QString error(std::optional<RepositoryError> kind)
{
    // A missing kind is handled as ReadFailed, which has no case of its own and so ends in the
    // default.
    switch (kind.value_or(RepositoryError::ReadFailed)) {
    case RepositoryError::PathUnavailable:
        return QStringLiteral("This folder is no longer available. Open an existing local folder.");
    case RepositoryError::NotRepository:
        return QStringLiteral("This folder is not a Git repository. Choose an existing working copy.");
    case RepositoryError::UnsafeDirectory:
        return QStringLiteral("Git does not trust this folder's ownership. Review it in your Git tools, then refresh.");
    case RepositoryError::BareRepository:
        return QStringLiteral("Bare repositories have no working tree and are not supported. Open a working copy.");
    case RepositoryError::GitMissing:
        return QStringLiteral("Git could not be found. Install Git ") + minimumVersion()
            + QStringLiteral(" or newer, or choose the git you have in Settings → Git.");
    case RepositoryError::GitTooOld:
        return QStringLiteral("This Git version is too old. Install Git ") + minimumVersion()
            + QStringLiteral(" or newer, or choose a newer git in Settings → Git.");
    case RepositoryError::InvalidGitVersion:
        return QStringLiteral("The Git version could not be recognized. Check your Git installation.");
    case RepositoryError::OutputTooLarge:
        return QStringLiteral("This repository returned too much data to display safely. Narrow its untracked files "
                              "using your Git tools, then refresh.");
    case RepositoryError::ChangedDuringRead:
        return QStringLiteral(
            "The repository changed while it was being read. Wait for the other Git operation, then refresh.");
    // A RepositoryError value added without a case here still compiles and gets this general
    // sentence.
    default:
        return QStringLiteral(
            "Git could not read this repository. Check folder access and Git configuration, then refresh.");
    }
}

} // namespace Orvo::Domain::SessionText

namespace Orvo::Domain::LiveRefreshText {

QString watching(bool polling)
{
    if (!polling)
        return QStringLiteral("Watching for changes");
    // With pollingSeconds at 5 this reads "Checking every 5 seconds · watcher unavailable".
    return QStringLiteral("Checking every ") + QString::number(pollingSeconds)
        + QStringLiteral(" seconds · watcher unavailable");
}

} // namespace Orvo::Domain::LiveRefreshText
