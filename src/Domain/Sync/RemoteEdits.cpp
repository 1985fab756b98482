/*
 * Checks a planned change to a repository's remotes and returns the sentence to show the user, or
 * the empty text when nothing stands against it. Adding and editing both end in urlError(), after
 * the name has passed. Nothing is changed here; the snapshot is only read.
 */
#include "Domain/Sync/RemoteEdits.h"

#include "Domain/Naming/RefNames.h"
#include "Domain/Naming/RemoteNames.h"
#include "Domain/Sync/RemoteUrls.h"

#include <QStringList>

namespace Orvo::Domain::RemoteEdits {

namespace {

QString gone()
{
    return QStringLiteral("That remote is no longer in this repository. Refresh and try again.");
}

// A rename passes the remote's current name as except, so that it does not count as a name already
// taken by another remote.
QStringList names(const RepositorySnapshot& snapshot, const QString* except)
{
    QStringList result;
    for (const RepositoryRemote& remote : snapshot.remotes) {
        if (except == nullptr || remote.name != *except)
            result.append(remote.name);
    }
    return result;
}

} // namespace

QString urlError(QStringView address)
{
    const QStringView trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter the remote's URL or path.");
    // The checks run from general to specific and the first failure is reported. An ext:: address
    // with spaces in its command therefore gets this sentence, not the one about transports.
    if (!RefNames::hasSafeCharacters(trimmed, RemoteUrls::maximumLength))
        return QStringLiteral("Enter a URL or path without spaces, line breaks or a leading '-'.");
    if (RemoteUrls::isCommandTransport(trimmed))
        return QStringLiteral(
            "Git's ext:: and fd:: transports run commands and are not supported. Enter a URL or path.");
    if (RemoteUrls::hasCredentials(trimmed))
        return QStringLiteral(
            "Remove the password or token from the URL and add the account in Settings → Integrations instead.");
    return QString();
}

QString addError(const RepositorySnapshot& snapshot, QStringView name, QStringView address)
{
    QString nameError = RemoteNames::error(name, names(snapshot, nullptr));
    if (!nameError.isEmpty())
        return nameError;
    return urlError(address);
}

QString editError(const RepositorySnapshot& snapshot, const QString& currentName, QStringView newName,
    const std::optional<QString>& address)
{
    // The remote may have disappeared since the settings were opened, so its existence is tested
    // before the typed values.
    if (!snapshot.remote(currentName))
        return gone();
    // An unchanged name is not checked again, so a remote whose name RemoteNames would reject can
    // still get a new address.
    if (newName != currentName) {
        QString nameError = RemoteNames::error(newName, names(snapshot, &currentName));
        if (!nameError.isEmpty())
            return nameError;
    }
    // An absent address means it stays as it is; a present but blank one is refused by urlError().
    if (address)
        return urlError(*address);
    return QString();
}

QString removeError(const RepositorySnapshot& snapshot, const QString& name)
{
    return snapshot.remote(name) ? QString() : gone();
}

} // namespace Orvo::Domain::RemoteEdits
