/*
 * Formats the progress lines and outcomes of publishing a branch: creating the repository, adding
 * the remote, pushing and recording the upstream. The functions are independent and keep no state;
 * the caller chooses one for the step it is at or the way the run ended. Arguments are inserted
 * unchanged, so they must be ready for display.
 */
#include "Domain/Presentation/Text/PublishOutcomeText.h"

namespace Orvo::Domain::PublishOutcomeText {

QString remoteTaken(const QString& remote, const QString& branch)
{
    return QLatin1String("A remote named ") + remote
        + QLatin1String(" already exists. Choose another name, or publish ") + branch
        + QLatin1String(" to that remote instead.");
}

QString adding(const QString& remote)
{
    // The ellipsis is added as a UTF-16 character because it lies outside Latin-1 and so cannot be
    // part of a QLatin1String.
    return QLatin1String("Adding remote ") + remote + u'\u2026';
}

QString creating(const QString& repository)
{
    // The tail is a QStringLiteral, unlike the head, because it contains the ellipsis.
    return QLatin1String("Creating ") + repository + QStringLiteral(" on the provider…");
}

QString recording(const QString& upstream)
{
    return QLatin1String("Recording ") + upstream + QStringLiteral(" as the upstream…");
}

QString pushing(const QString& branch, const QString& upstream)
{
    return QLatin1String("Pushing ") + branch + QLatin1String(" to ") + upstream + u'\u2026';
}

QString remoteAdded(const QString& remote)
{
    return QLatin1String("Remote ") + remote + QLatin1String(" was added.");
}

// The address and the remote name are both given so the user can add the remote by hand and carry
// on from there.
QString canceledBeforeRemote(const QString& address, const QString& remote)
{
    return QLatin1String("Publishing was canceled before the remote was added. Add ") + address + QLatin1String(" as ")
        + remote + QLatin1String(" in Remotes, then push.");
}

QString createdButNotAdded(const QString& repository, const QString& address, const QString& remote)
{
    return repository + QLatin1String(" was created, but Git could not add the remote. Add ") + address
        + QLatin1String(" as ") + remote + QLatin1String(" in your Git tools.");
}

QString notVerified(const std::optional<QString>& reason)
{
    // Without a reason the sentence ends where the colon would stand. With one, the reason must
    // bring its own full stop, because " Fetch to check" follows it directly.
    if (!reason)
        return QStringLiteral("The push result could not be verified. Fetch to check the remote before retrying.");
    return QLatin1String("The push result could not be verified: ") + *reason
        + QLatin1String(" Fetch to check the remote before retrying.");
}

// The reason has to be a complete sentence: "No network." gives "The push did not start: No
// network. Use Push to retry."
QString notStarted(const QString& reason)
{
    return QLatin1String("The push did not start: ") + reason + QLatin1String(" Use Push to retry.");
}

QString published(const QString& branch, const QString& pushedTo, const QString& upstream)
{
    return QLatin1String("Published ") + branch + QLatin1String(" to ") + pushedTo + QLatin1String(". ") + upstream
        + QLatin1String(" is now its upstream.");
}

// For a push that had begun, where notStarted covers one that never ran. The reason again supplies
// its own full stop.
QString notCompleted(const QString& reason)
{
    return QLatin1String("The push did not complete: ") + reason + QLatin1String(" Use Push to retry.");
}

QString differentTarget(const QString& branch)
{
    return QLatin1String("The destination already holds a different ") + branch
        + QLatin1String(". Fetch and review it before pushing.");
}

} // namespace Orvo::Domain::PublishOutcomeText
