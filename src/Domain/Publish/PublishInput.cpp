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
        names.append(remote.name());
    return names;
}

} // namespace

PublishInput PublishInput::withKind(PublishKind value) const
{
    return with<&PublishInput::kind_>(value);
}

PublishInput PublishInput::withRepositoryName(QString value) const
{
    return with<&PublishInput::repositoryName_>(std::move(value));
}

PublishInput PublishInput::withRemoteName(QString value) const
{
    return with<&PublishInput::remoteName_>(std::move(value));
}

PublishInput PublishInput::withRemoteUrl(QString value) const
{
    return with<&PublishInput::remoteUrl_>(std::move(value));
}

PublishInput PublishInput::withExistingRemote(std::optional<QString> value) const
{
    return with<&PublishInput::existingRemote_>(std::move(value));
}

PublishInput PublishInput::withTargetBranch(std::optional<QString> value) const
{
    return with<&PublishInput::targetBranch_>(std::move(value));
}

PublishInput PublishInput::withPush(bool value) const
{
    return with<&PublishInput::push_>(value);
}

PublishInput PublishInput::withIsPrivate(bool value) const
{
    return with<&PublishInput::isPrivate_>(value);
}

PublishInput PublishInput::defaults(const RepositorySnapshot* snapshot, const QString& folderName)
{
    const bool hasRemotes = snapshot && !snapshot->remotes().isEmpty();
    const QString repositoryName = PublishNames::suggest(folderName);
    std::optional<QString> preferred;
    if (snapshot) {
        if (const std::optional<RepositoryRemote> remote = snapshot->preferredRemote())
            preferred = remote->name();
    }
    return PublishInput(hasRemotes ? PublishKind::ExistingRemote : PublishKind::CreateRepository, repositoryName,
        namesRemoteAfterRepository(snapshot) ? repositoryName : origin, QString(), preferred, std::nullopt,
        snapshot && !snapshot->isUnborn(), true);
}

bool PublishInput::namesRemoteAfterRepository(const RepositorySnapshot* snapshot)
{
    if (!snapshot)
        return false;
    return RemoteNames::taken(origin, namesOf(snapshot->remotes())).has_value();
}

QString PublishInput::remoteError(const PublishInput& input, const QList<RepositoryRemote>& remotes)
{
    if (input.kind_ == PublishKind::ExistingRemote)
        return QString();
    const QString address = input.remoteUrl_.trimmed();
    if (input.kind_ == PublishKind::AddRemote && !address.isEmpty() && !RemoteUrls::isValidAddress(address))
        return QStringLiteral("Enter one remote address without spaces.");
    if (input.kind_ == PublishKind::AddRemote && RemoteUrls::hasCredentials(address))
        return QStringLiteral("Remove the password or token from the URL and add the account in Settings → "
                              "Integrations instead.");
    return RemoteNames::error(input.remoteName_.trimmed(), namesOf(remotes));
}

bool PublishInput::isValid(const PublishInput& input, const RepositorySnapshot* snapshot)
{
    if (input.push_ && (!snapshot || snapshot->isUnborn()))
        return false;
    switch (input.kind_) {
    case PublishKind::CreateRepository:
        if (!PublishNames::isValid(input.repositoryName_))
            return false;
        break;
    case PublishKind::AddRemote:
        if (input.remoteUrl_.trimmed().isEmpty())
            return false;
        break;
    case PublishKind::ExistingRemote: return input.existingRemote_.has_value() && input.targetBranch_.has_value();
    default: return false;
    }
    return remoteError(input, snapshot ? snapshot->remotes() : QList<RepositoryRemote>()).isEmpty();
}

PublishOperation PublishInput::toOperation(const PublishInput& input, const std::optional<QString>& branch,
    const std::optional<QString>& accountId, const std::optional<QString>& ownerId)
{
    switch (input.kind_) {
    case PublishKind::CreateRepository:
        return PublishOperation(input.kind_, input.remoteName_.trimmed(), branch, input.push_, std::nullopt, accountId,
            ownerId, input.repositoryName_.trimmed(), input.isPrivate_, std::nullopt);
    case PublishKind::AddRemote:
        return PublishOperation(input.kind_, input.remoteName_.trimmed(), branch, input.push_,
            input.remoteUrl_.trimmed(), accountId, std::nullopt, std::nullopt, true, std::nullopt);
    case PublishKind::ExistingRemote:
        if (!input.existingRemote_)
            throw InvalidOperationException(QStringLiteral("Choose a remote to publish to."));
        return PublishOperation(input.kind_, *input.existingRemote_, branch, input.push_, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, true, input.targetBranch_);
    }
    throw ArgumentOutOfRangeException(QStringLiteral("Unknown publish kind."));
}

QString PublishInput::toString() const
{
    return RecordText(QStringLiteral("PublishInput"))
        .add("Kind", publishKindName(kind_))
        .add("RepositoryName", repositoryName_)
        .add("RemoteName", remoteName_)
        .add("RemoteUrl", remoteUrl_)
        .add("ExistingRemote", existingRemote_)
        .add("TargetBranch", targetBranch_)
        .add("Push", push_)
        .add("IsPrivate", isPrivate_)
        .text();
}

} // namespace Orvo::Domain
