#include "Domain/Publish/PublishOperation.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

QString publishKindName(PublishKind kind)
{
    switch (kind) {
    case PublishKind::CreateRepository: return QStringLiteral("CreateRepository");
    case PublishKind::AddRemote: return QStringLiteral("AddRemote");
    case PublishKind::ExistingRemote: return QStringLiteral("ExistingRemote");
    }
    return QString::number(static_cast<int>(kind));
}

PublishOperation PublishOperation::withKind(PublishKind value) const
{
    return with<&PublishOperation::kind_>(value);
}

PublishOperation PublishOperation::withRemoteName(QString value) const
{
    return with<&PublishOperation::remoteName_>(std::move(value));
}

PublishOperation PublishOperation::withBranch(std::optional<QString> value) const
{
    return with<&PublishOperation::branch_>(std::move(value));
}

PublishOperation PublishOperation::withPush(bool value) const
{
    return with<&PublishOperation::push_>(value);
}

PublishOperation PublishOperation::withRemoteUrl(std::optional<QString> value) const
{
    return with<&PublishOperation::remoteUrl_>(std::move(value));
}

PublishOperation PublishOperation::withAccountId(std::optional<QString> value) const
{
    return with<&PublishOperation::accountId_>(std::move(value));
}

PublishOperation PublishOperation::withOwnerId(std::optional<QString> value) const
{
    return with<&PublishOperation::ownerId_>(std::move(value));
}

PublishOperation PublishOperation::withRepositoryName(std::optional<QString> value) const
{
    return with<&PublishOperation::repositoryName_>(std::move(value));
}

PublishOperation PublishOperation::withIsPrivate(bool value) const
{
    return with<&PublishOperation::isPrivate_>(value);
}

PublishOperation PublishOperation::withRemoteBranch(std::optional<QString> value) const
{
    return with<&PublishOperation::remoteBranch_>(std::move(value));
}

bool PublishOperation::isConfiguredIn(const RepositorySnapshot* snapshot) const
{
    if (kind_ == PublishKind::ExistingRemote && snapshot)
        return snapshot->trackingRemote() == remoteName_;
    return snapshot && snapshot->remote(remoteName_).has_value();
}

QString PublishOperation::toString() const
{
    return RecordText(QStringLiteral("PublishOperation"))
        .add("Kind", publishKindName(kind_))
        .add("RemoteName", remoteName_)
        .add("Branch", branch_)
        .add("Push", push_)
        .add("RemoteUrl", remoteUrl_)
        .add("AccountId", accountId_)
        .add("OwnerId", ownerId_)
        .add("RepositoryName", repositoryName_)
        .add("IsPrivate", isPrivate_)
        .add("RemoteBranch", remoteBranch_)
        .text();
}

} // namespace Orvo::Domain
