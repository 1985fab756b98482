/*
 * Words the messages of the repository list and of cloning. The functions map outcomes, link
 * states and optional values to sentences, and the caller passes in the current time where a
 * relative time is shown. Fixed sentences that contain a limit are built on first use and returned
 * by reference. Where several conditions can hold at once, the order of the checks decides which
 * message is shown.
 */
#include "Domain/Views/CatalogText.h"

#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/RelativeTime.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"

namespace Orvo::Domain {

namespace CatalogText {

const QString& full()
{
    // The number comes from mostEntries, so the sentence follows a change of the limit. It is
    // written without digit grouping, unlike the one in listLimit().
    static const QString text = QLatin1String("The repository list holds ") + QString::number(mostEntries)
        + QLatin1String(" repositories, the most it keeps. Remove one to add another.");
    return text;
}

const QString& openedButFull()
{
    // Separate from full() because here the opening succeeded and only the listing did not.
    static const QString text = QLatin1String("Repository opened, but the repository list holds ")
        + QString::number(mostEntries)
        + QLatin1String(" repositories, the most it keeps, so it was not added. Remove one to add it.");
    return text;
}

const QString& listLimit()
{
    static const QString text = QLatin1String("Orvo lists at most ") + Counted::grouped(mostListed)
        + QLatin1String(" repositories, the most recently active ones.");
    return text;
}

QString removalQuestion(const QString& name)
{
    return QLatin1String("Remove ") + name + QLatin1String(" from Orvo's list? The folder and its files stay on disk.");
}

QString initializeQuestion(const QString& folder)
{
    return folder + QLatin1String(" is not a Git repository yet. Initialize a new repository there?");
}

QString localHeader(int count)
{
    return QLatin1String("Local repositories (") + QString::number(count) + u')';
}

QString initialized(const QString& name)
{
    return QLatin1String("Initialized an empty repository in ") + name
        + QLatin1String(". Choose Open to start working in it.");
}

QString added(const QString& name, bool alreadyListed)
{
    // Both results of an addition come through here: addition() passes false for Added and true
    // for AlreadyListed.
    if (alreadyListed)
        return name + QLatin1String(" is already in the list.");
    return name + QLatin1String(" added. Choose Open to start working in it.");
}

QString cloningFrom(const QString& source)
{
    return QLatin1String("Cloning ") + source + u'\u2026';
}

QString lastOpened(const RepositoryEntry& entry, const QDateTime& now)
{
    // No stored time means the entry was never opened; the check also protects the dereference
    // below.
    if (!entry.lastOpenedAt)
        return QStringLiteral("Never");
    return RelativeTime::opened(entry.lastOpenedAt->at, now);
}

QString updated(const RemoteRepository& repository, const QDateTime& now)
{
    if (!repository.updatedAt)
        return QStringLiteral("Unknown");
    return RelativeTime::describe(repository.updatedAt->at, now);
}

QString remoteSubtitle(
    const RemoteRepository& repository, const std::optional<QString>& localPath, const QDateTime& now)
{
    // A local path wins over the update time. "Not cloned" appears only when both are missing, so
    // a repository without a path but with a time shows "Updated" and that time.
    if (localPath)
        return *localPath;
    if (repository.updatedAt)
        return QLatin1String("Updated ") + RelativeTime::describe(repository.updatedAt->at, now);
    return QStringLiteral("Not cloned");
}

QString visibility(std::optional<bool> isPrivate)
{
    // Three states: unset is unknown and must not be read as public.
    if (!isPrivate)
        return QStringLiteral("Unknown");
    return *isPrivate ? QStringLiteral("Private") : QStringLiteral("Public");
}

QString webText(const QString& address)
{
    static const QLatin1String scheme("https://");
    // The scheme has 8 characters, so a text of just the scheme passes the size check and becomes
    // empty. The match ignores case; an address with another scheme is returned whole.
    if (address.size() > 7 && address.startsWith(scheme, Qt::CaseInsensitive))
        return address.mid(scheme.size());
    return address;
}

QString groupMessage(bool busy, const QString& message, bool loaded, bool hasRows, bool reachedLimit)
{
    // Loading hides everything else, including a message left from before.
    if (busy)
        return QStringLiteral("Loading repositories…");
    if (!message.isEmpty())
        return message;
    // Before the first load has finished, an empty list gets no such claim: with loaded and
    // reachedLimit both false the result is the empty text.
    if (loaded && !hasRows)
        return QStringLiteral("No repositories were returned for this account.");
    if (!reachedLimit)
        return QString();
    // Reached only when idle, without a message and with the limit reached. If loaded is true,
    // there are rows as well.
    return listLimit();
}

std::optional<QString> addition(CatalogAdditionOutcome outcome, const QString& failure, const QString& name)
{
    // Outcomes with a case of their own ignore the failure text.
    switch (outcome) {
    case CatalogAdditionOutcome::Added: return added(name, false);
    case CatalogAdditionOutcome::AlreadyListed: return added(name, true);
    case CatalogAdditionOutcome::Missing:
        return QStringLiteral("This folder is no longer available. Choose an existing folder.");
    case CatalogAdditionOutcome::NotRepository: return QStringLiteral("This folder is not a Git repository.");
    case CatalogAdditionOutcome::Untrusted:
        return QStringLiteral(
            "Git does not trust this folder's ownership. Review it in your Git tools, then add it again.");
    case CatalogAdditionOutcome::NeedsNewerGit:
        return QStringLiteral("This repository needs a newer Git than the one Orvo uses. Choose a newer git in "
                              "Settings → Git, then add it again.");
    case CatalogAdditionOutcome::Bare:
        return QStringLiteral(
            "This folder is a bare repository, which has no working tree. Add a working copy of it instead.");
    case CatalogAdditionOutcome::GitDirectory:
        return QStringLiteral(
            "This folder holds a repository's Git data, not its files. Add the working copy instead.");
    case CatalogAdditionOutcome::Full: return full();
    // No value means there is nothing to tell the user, which differs from an empty text.
    case CatalogAdditionOutcome::Canceled: return std::nullopt;
    // Any outcome without a case shows the caller's failure text, even when that is empty. A new
    // outcome therefore lands here until it gets a case.
    default: return failure;
    }
}

QString linkStatus(RepositoryLinkStatus status, bool checking)
{
    // A running check hides the stored status, which may be about to change.
    if (checking)
        return QStringLiteral("Checking…");
    // The short form of the texts in link(). A new status needs a case in both functions, or it
    // reads as not checked yet.
    switch (status) {
    case RepositoryLinkStatus::Valid: return QStringLiteral("Valid");
    case RepositoryLinkStatus::Missing: return QStringLiteral("Missing");
    case RepositoryLinkStatus::NotRepository: return QStringLiteral("Not a repository");
    case RepositoryLinkStatus::Untrusted: return QStringLiteral("Not trusted");
    case RepositoryLinkStatus::NeedsNewerGit: return QStringLiteral("Needs newer Git");
    case RepositoryLinkStatus::Bare: return QStringLiteral("Bare repository");
    case RepositoryLinkStatus::GitDirectory: return QStringLiteral("Git data folder");
    default: return QStringLiteral("Unchecked");
    }
}

QString link(RepositoryLinkStatus status, bool checking)
{
    if (checking)
        return QStringLiteral("Local repository · checking the link…");
    // The long form, which for most problems also names the way out.
    switch (status) {
    case RepositoryLinkStatus::Valid: return QStringLiteral("Local repository · Link verified");
    case RepositoryLinkStatus::Missing: return QStringLiteral("Folder not found · move it back or remove this entry");
    case RepositoryLinkStatus::NotRepository: return QStringLiteral("This folder is no longer a Git repository");
    case RepositoryLinkStatus::Untrusted:
        return QStringLiteral("Git does not trust this folder's ownership · review it in your Git tools");
    case RepositoryLinkStatus::NeedsNewerGit:
        return QStringLiteral("This repository needs a newer Git · choose one in Settings → Git");
    case RepositoryLinkStatus::Bare:
        return QStringLiteral("This folder is a bare repository with no working tree · add a working copy instead");
    case RepositoryLinkStatus::GitDirectory:
        return QStringLiteral(
            "This folder holds a repository's Git data, not its files · add the working copy instead");
    // Also taken by any status without a case above.
    default: return QStringLiteral("Local repository · link not checked yet");
    }
}

} // namespace CatalogText

namespace CloneText {

// The folder is put in as given, since the user has to find and delete it by hand.
QString left(const QString& folder)
{
    return QLatin1String("Orvo could not remove what the clone wrote to ") + folder
        + QLatin1String(", perhaps because another program still holds its files. Delete it before you clone there "
                        "again.");
}

const QString& stalled()
{
    // Calls the overload below, to which the minutes convert without loss: 2 minutes would arrive
    // as 120000 milliseconds. Both forms thus share one wording.
    static const QString text = stalled(std::chrono::minutes(stallMinutes));
    return text;
}

QString stalled(std::chrono::milliseconds limit)
{
    // The limit is only worded here; measuring the silence and stopping the clone are up to the
    // caller.
    return QLatin1String("The server sent nothing for ") + SyncOutcomeText::silence(limit)
        + QLatin1String(", so Orvo stopped the clone. Check the connection or the sign-in, then try again.");
}

} // namespace CloneText

} // namespace Orvo::Domain
