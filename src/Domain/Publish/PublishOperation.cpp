/*
 * Judges from a repository snapshot whether the remote setup of a publish is in place, which
 * isDone in the header falls back on when a write did not succeed. It also gives the plan and its
 * kind a text form.
 */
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

bool PublishOperation::isConfiguredIn(const RepositorySnapshot* snapshot) const
{
    // An existing remote is expected in the snapshot before the publish starts, so its presence
    // would prove nothing; the tracked remote is compared instead. A null snapshot skips this
    // branch and gives false below.
    if (kind == PublishKind::ExistingRemote && snapshot)
        return snapshot->trackingRemote == remoteName;
    return snapshot && snapshot->remote(remoteName).has_value();
}

QString PublishOperation::toString() const
{
    return RecordText(QStringLiteral("PublishOperation"))
        .add("Kind", publishKindName(kind))
        .add("RemoteName", remoteName)
        .add("Branch", branch)
        .add("Push", push)
        .add("RemoteUrl", remoteUrl)
        .add("AccountId", accountId)
        .add("OwnerId", ownerId)
        .add("RepositoryName", repositoryName)
        .add("IsPrivate", isPrivate)
        .add("RemoteBranch", remoteBranch)
        .text();
}

} // namespace Orvo::Domain
