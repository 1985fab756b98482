/*
 * Fills in the publish form from a repository's snapshot, checks the edited form and turns it into
 * a PublishOperation. isValid takes its verdict on the remote name and address from remoteError,
 * so the sentence and the verdict agree on them. toOperation does not repeat these checks; it
 * refuses only a missing existing remote or an unknown kind, so a caller that wants a checked plan
 * asks isValid first. The defaults and the checks accept a null snapshot and treat it as a
 * repository without remotes or commits.
 */
#include "Domain/Publish/PublishInput.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/PublishNames.h"
#include "Domain/Naming/RemoteNames.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RemoteUrls.h"

namespace Orvo::Domain {

namespace {

const QString origin = QStringLiteral("origin");

QStringList namesOf(const QList<RepositoryRemote>& remotes)
{
    QStringList names;
    names.reserve(remotes.size());
    for (const RepositoryRemote& remote : remotes)
        names.append(remote.name);
    return names;
}

} // namespace

PublishInput PublishInput::defaults(const RepositorySnapshot* snapshot, const QString& folderName)
{
    const bool hasRemotes = snapshot && !snapshot->remotes.isEmpty();
    const QString repositoryName = PublishNames::suggest(folderName);
    // Stays unset when the snapshot has no preferred remote, so the form can open on
    // ExistingRemote with nothing chosen.
    std::optional<QString> preferred;
    if (snapshot) {
        if (const std::optional<RepositoryRemote> remote = snapshot->preferredRemote())
            preferred = remote->name;
    }
    // targetBranch is left unset, so a form that opens on ExistingRemote is not valid until a
    // branch name is filled in, even when a remote is preselected. Push starts off for an unborn
    // branch, because isValid refuses a push without a commit.
    return PublishInput { .kind = hasRemotes ? PublishKind::ExistingRemote : PublishKind::CreateRepository,
        .repositoryName = repositoryName,
        .remoteName = namesRemoteAfterRepository(snapshot) ? repositoryName : origin,
        .existingRemote = preferred,
        .push = snapshot && !snapshot->isUnborn(),
        .isPrivate = true };
}

bool PublishInput::namesRemoteAfterRepository(const RepositorySnapshot* snapshot)
{
    if (!snapshot)
        return false;
    // A repository whose remotes include origin gets the suggested repository name for its next
    // remote instead, which spares the user a clash in the prefilled form.
    return RemoteNames::taken(origin, namesOf(snapshot->remotes)).has_value();
}

QString PublishInput::remoteError(const PublishInput& input, const QList<RepositoryRemote>& remotes)
{
    // The typed remote name and address play no part for an existing remote, so leftovers from
    // another kind must not block the form.
    if (input.kind == PublishKind::ExistingRemote)
        return QString();
    const QString address = input.remoteUrl.trimmed();
    // An empty address passes without a sentence, so a form that has just been opened is not
    // greeted with an address error; isValid turns the empty address down itself.
    if (input.kind == PublishKind::AddRemote && !address.isEmpty() && !RemoteUrls::isValidAddress(address))
        return QStringLiteral("Enter one remote address without spaces.");
    // Comes after the test of the address's form, so an address that fails both gets the sentence
    // about its form first.
    if (input.kind == PublishKind::AddRemote && RemoteUrls::hasCredentials(address))
        return QStringLiteral("Remove the password or token from the URL and add the account in Settings → "
                              "Integrations instead.");
    // Trimmed just as toOperation trims it, so the name that is checked is the name that ends up
    // in the plan.
    return RemoteNames::error(input.remoteName.trimmed(), namesOf(remotes));
}

bool PublishInput::isValid(const PublishInput& input, const RepositorySnapshot* snapshot)
{
    // Applies to every kind, so it stands before the switch: a push needs a snapshot whose branch
    // has at least one commit.
    if (input.push && (!snapshot || snapshot->isUnborn()))
        return false;
    switch (input.kind) {
    case PublishKind::CreateRepository:
        if (!PublishNames::isValid(input.repositoryName))
            return false;
        break;
    case PublishKind::AddRemote:
        if (input.remoteUrl.trimmed().isEmpty())
            return false;
        break;
    // Returns at once, since remoteError has nothing to say about an existing remote. Both the
    // remote and the branch name on it are required.
    case PublishKind::ExistingRemote: return input.existingRemote.has_value() && input.targetBranch.has_value();
    default: return false;
    }
    // Without a snapshot there are no known names to clash with, so the remote name is checked
    // against an empty list.
    return remoteError(input, snapshot ? snapshot->remotes : QList<RepositoryRemote>()).isEmpty();
}

PublishOperation PublishInput::toOperation(const PublishInput& input, const std::optional<QString>& branch,
    const std::optional<QString>& accountId, const std::optional<QString>& ownerId)
{
    switch (input.kind) {
    case PublishKind::CreateRepository:
        return PublishOperation { .kind = input.kind,
            .remoteName = input.remoteName.trimmed(),
            .branch = branch,
            .push = input.push,
            .accountId = accountId,
            .ownerId = ownerId,
            .repositoryName = input.repositoryName.trimmed(),
            .isPrivate = input.isPrivate };
    case PublishKind::AddRemote:
        // isPrivate is fixed to true here and for an existing remote, whatever the form holds, as
        // no repository is created. Two forms that differ only in that field therefore give equal
        // operations.
        return PublishOperation { .kind = input.kind,
            .remoteName = input.remoteName.trimmed(),
            .branch = branch,
            .push = input.push,
            .remoteUrl = input.remoteUrl.trimmed(),
            .accountId = accountId,
            .isPrivate = true };
    case PublishKind::ExistingRemote:
        // Guards the dereference below, which would be undefined behaviour on an unset optional.
        if (!input.existingRemote)
            throw InvalidOperationException(QStringLiteral("Choose a remote to publish to."));
        return PublishOperation { .kind = input.kind,
            .remoteName = *input.existingRemote,
            .branch = branch,
            .push = input.push,
            .isPrivate = true,
            .remoteBranch = input.targetBranch };
    }
    // Reached only by a value outside the enum, for which isValid returns false.
    throw ArgumentOutOfRangeException(QStringLiteral("Unknown publish kind."));
}

QString PublishInput::toString() const
{
    return RecordText(QStringLiteral("PublishInput"))
        .add("Kind", publishKindName(kind))
        .add("RepositoryName", repositoryName)
        .add("RemoteName", remoteName)
        .add("RemoteUrl", remoteUrl)
        .add("ExistingRemote", existingRemote)
        .add("TargetBranch", targetBranch)
        .add("Push", push)
        .add("IsPrivate", isPrivate)
        .text();
}

} // namespace Orvo::Domain
