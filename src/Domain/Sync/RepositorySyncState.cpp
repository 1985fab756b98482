#include "Domain/Sync/RepositorySyncState.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

RepositorySyncState RepositorySyncState::withRemote(SyncRemote value) const
{
    return with<&RepositorySyncState::remote_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withBranches(QList<SyncBranch> value) const
{
    return with<&RepositorySyncState::branches_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withBranch(std::optional<SyncBranch> value) const
{
    return with<&RepositorySyncState::branch_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withAhead(std::optional<int> value) const
{
    return with<&RepositorySyncState::ahead_>(value);
}

RepositorySyncState RepositorySyncState::withBehind(std::optional<int> value) const
{
    return with<&RepositorySyncState::behind_>(value);
}

RepositorySyncState RepositorySyncState::withMessage(std::optional<QString> value) const
{
    return with<&RepositorySyncState::message_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withTrackingHead(std::optional<QString> value) const
{
    return with<&RepositorySyncState::trackingHead_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withAccounts(std::optional<RemoteAccountState> value) const
{
    return with<&RepositorySyncState::accounts_>(std::move(value));
}

RepositorySyncState RepositorySyncState::withRewritten(bool value) const
{
    return with<&RepositorySyncState::rewritten_>(value);
}

QList<SyncBranch> RepositorySyncState::choices() const
{
    if (!branch_ || branches_.contains(*branch_))
        return branches_;
    QList<SyncBranch> result = branches_;
    result.append(*branch_);
    return result;
}

QString RepositorySyncState::upstreamName() const
{
    if (!branch_)
        return QString();
    return remote_.name() + QLatin1Char('/') + branch_->display();
}

bool RepositorySyncState::hasDiverged() const noexcept
{
    return ahead_.has_value() && *ahead_ > 0 && behind_.has_value() && *behind_ > 0;
}

int RepositorySyncState::pushedAmong(int n) const noexcept
{
    if (hasUpstream() && ahead_.has_value() && *ahead_ < n)
        return n - *ahead_;
    return 0;
}

bool RepositorySyncState::canTransfer(const RepositorySnapshot& snapshot) const
{
    return canSynchronize() && !snapshot.isUnborn() && branch_.has_value();
}

bool RepositorySyncState::canPull(const RepositorySnapshot& snapshot) const
{
    return canTransfer(snapshot) && !snapshot.hasChanges() && !(hasDiverged() && rewritten_);
}

std::optional<QString> RepositorySyncState::pullRefusal(const RepositorySnapshot& snapshot) const
{
    if (canPull(snapshot))
        return std::nullopt;
    if (snapshot.hasChanges())
        return QStringLiteral("Pull needs a clean working tree and index. Commit or handle your local changes in Git "
                              "first.");
    return QStringLiteral("This branch was rewritten after it was pushed, so a pull would merge its old commits back "
                          "in. Force push it instead.");
}

bool RepositorySyncState::canForcePush(const RepositorySnapshot& snapshot) const
{
    return canTransfer(snapshot) && hasDiverged() && rewritten_ && trackingHead_.has_value() && hasUpstream();
}

QString RepositorySyncState::toString() const
{
    return RecordText(QStringLiteral("RepositorySyncState"))
        .add("Remote", remote_)
        .add("Branches", branches_)
        .add("Branch", branch_)
        .add("Ahead", ahead_)
        .add("Behind", behind_)
        .add("Message", message_)
        .add("TrackingHead", trackingHead_)
        .add("Accounts", accounts_ ? accounts_->selectedId : QStringLiteral("null"))
        .add("Rewritten", rewritten_)
        .add("CanSynchronize", canSynchronize())
        .add("UpstreamName", upstreamName())
        .add("HasDiverged", hasDiverged())
        .add("HasUpstream", hasUpstream())
        .add("UpstreamHasHead", upstreamHasHead())
        .add("IsRewritten", isRewritten())
        .text();
}

} // namespace Orvo::Domain
