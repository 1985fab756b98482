/*
 * Serves the remotes dialog from the repository's current snapshot. The checks and the writes trim
 * their input in the same way, so what was validated is what gets written. Writes are handed to
 * the writer as builders, which receive the snapshot only when the writer calls them. Only the
 * reading of an address goes to the workspace, and it falls back to the listed one.
 */
#include "Application/Sync/RemoteSettingsModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Presentation/Text/RemoteText.h"
#include "Domain/Sync/RemoteEdits.h"
#include "Domain/Sync/RemoteUrls.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

namespace {

// Keeps no address apart from a blank one: none stays none, while two spaces become an empty
// string that still counts as a given address.
std::optional<QString> trimmedAddress(const std::optional<QString>& url)
{
    if (!url)
        return std::nullopt;
    return url->trimmed();
}

} // namespace

RemoteSettingsModel::RemoteSettingsModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace)
    : repository_(repository)
    , workspace_(std::move(workspace))
{
}

QList<Domain::RepositoryRemote> RemoteSettingsModel::remotes() const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    return snapshot ? snapshot->remotes : QList<Domain::RepositoryRemote> {};
}

QString RemoteSettingsModel::addError(const QString& name, const QString& url) const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    if (!snapshot)
        return QString();
    return Domain::RemoteEdits::addError(*snapshot, name.trimmed(), url.trimmed());
}

QString RemoteSettingsModel::editError(
    const QString& name, const QString& newName, const std::optional<QString>& url) const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    if (!snapshot)
        return QString();
    return Domain::RemoteEdits::editError(*snapshot, name, newName.trimmed(), trimmedAddress(url));
}

bool RemoteSettingsModel::canEdit(const QString& name, const QString& newName, const std::optional<QString>& url) const
{
    // Without a snapshot editError() is empty, so the answer then rests on the comparison below
    // alone.
    if (!editError(name, newName, url).isEmpty())
        return false;
    // With the name origin, a new name of origin plus a trailing space and no address, the trimmed
    // names are equal and nothing changes. A given address counts as a change without being
    // compared with the present one.
    return url.has_value() || newName.trimmed() != name;
}

QString RemoteSettingsModel::removal(const QString& name) const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    // The branch is named only when there is a current branch and it tracks this very remote;
    // otherwise the question goes without one.
    if (snapshot && snapshot->branch && snapshot->trackingRemote == name)
        return Domain::RemoteText::removal(name, snapshot->branch);
    return Domain::RemoteText::removal(name, std::nullopt);
}

QCoro::Task<QString> RemoteSettingsModel::readUrlAsync(Domain::RepositoryRemote remote)
{
    // The listed address serves when the configuration cannot be read (the snapshot lists addresses redacted).
    const QString listed = remote.fetchAddress;
    // The snapshot and the workspace are held in locals, so nothing after the wait reaches back
    // into this object.
    const Repository::Snapshot snapshot = repository_.snapshot();
    const std::shared_ptr<IBranchWorkspace> workspace = workspace_;
    if (!workspace || !snapshot)
        co_return listed;
    try {
        QCoro::Task<std::optional<QString>> reading = workspace->readRemoteUrlAsync(snapshot, remote.name, {});
        const std::optional<QString> address = co_await std::move(reading);
        // The credentials are taken out before the address leaves this method. An answer of none
        // falls through to the listed address, as a failed read does.
        if (address)
            co_return Domain::RemoteUrls::withoutCredentials(*address);
    } catch (...) {
        // The dialog shows no message for a failed read.
    }
    co_return listed;
}

RemoteSettingsModel::WriteTask RemoteSettingsModel::addAsync(const QString& name, const QString& url)
{
    // The trimmed copies belong to the builder, which may run after the caller's strings have
    // gone.
    return repository_.writer().runBuiltAsync(
        [name = name.trimmed(), url = url.trimmed()](const Repository::Snapshot& current) {
            return Domain::GitWriteRequest(
                Domain::RemoteAddRequest { .common = { .expected = current }, .name = name, .url = url });
        });
}

RemoteSettingsModel::WriteTask RemoteSettingsModel::fetchAsync(const QString& name)
{
    // Trimmed as addAsync() trims it, so the name matches the remote that was just added.
    return repository_.remotes().fetchRemoteAsync(name.trimmed());
}

RemoteSettingsModel::WriteTask RemoteSettingsModel::editAsync(
    const QString& name, const QString& newName, const std::optional<QString>& url)
{
    // The old name is captured untrimmed because it identifies an existing remote; only the new
    // name and the address are typed input. An address of none is passed on as none.
    return repository_.writer().runBuiltAsync(
        [name, newName = newName.trimmed(), url = trimmedAddress(url)](const Repository::Snapshot& current) {
            return Domain::GitWriteRequest(Domain::RemoteEditRequest {
                .common = { .expected = current }, .name = name, .newName = newName, .url = url });
        });
}

RemoteSettingsModel::WriteTask RemoteSettingsModel::removeAsync(const QString& name)
{
    return repository_.writer().runBuiltAsync([name](const Repository::Snapshot& current) {
        return Domain::GitWriteRequest(Domain::RemoteRemoveRequest { .common = { .expected = current }, .name = name });
    });
}

} // namespace Orvo::Application
