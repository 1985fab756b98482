/*
 * Carries the chosen remote from one repository snapshot to the next and tells what a new snapshot
 * makes stale. withSnapshot() builds the next selection, while the comparison methods check the
 * snapshot held here against another one. Either side may be null, and a change yields a new
 * object instead of altering this one.
 */
#include "Domain/Sync/SyncTargetSelection.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

SyncTargetSelection::SyncTargetSelection(
    std::shared_ptr<const RepositorySnapshot> snapshot, std::optional<QString> remoteName)
    : snapshot_(std::move(snapshot))
    , remoteName_(std::move(remoteName))
{
    if (snapshot_) {
        // Reads the member, because the parameter was moved from and is null by now.
        for (const RepositoryRemote& remote : snapshot_->remotes)
            remoteNames_.append(remote.name);
    }
}

const SyncTargetSelection& SyncTargetSelection::empty()
{
    static const SyncTargetSelection instance;
    return instance;
}

std::optional<RepositoryRemote> SyncTargetSelection::remote() const
{
    if (!snapshot_ || !remoteName_)
        return std::nullopt;
    return snapshot_->remote(*remoteName_);
}

bool SyncTargetSelection::isSameBranch(const RepositorySnapshot* other) const
{
    // Two missing snapshots do not count as the same branch.
    return snapshot_ && other && snapshot_->root == other->root && snapshot_->branch == other->branch;
}

bool SyncTargetSelection::remotesMoved(const std::shared_ptr<const RepositorySnapshot>& other) const
{
    // Without an own snapshot nothing has moved; with one, a null other counts as moved.
    if (!snapshot_)
        return false;
    return !(other && other->remoteRefs == snapshot_->remoteRefs);
}

bool SyncTargetSelection::needsRead(const std::shared_ptr<const RepositorySnapshot>& other) const
{
    // Past this check both snapshots are non-null, which the comparisons below rely on.
    if (!isSameBranch(other))
        return true;
    return !(other->head == snapshot_->head && other->remotes == snapshot_->remotes
        && other->trackingRemote == snapshot_->trackingRemote
        && other->upstreamBranchRef == snapshot_->upstreamBranchRef);
}

SyncTargetSelection SyncTargetSelection::withSnapshot(std::shared_ptr<const RepositorySnapshot> snapshot) const
{
    if (!snapshot)
        return SyncTargetSelection(nullptr, std::nullopt);
    std::optional<RepositoryRemote> found;
    if (isSameBranch(snapshot) && remoteName_)
        found = snapshot->remote(*remoteName_);
    // With "fork" chosen on main, a new snapshot of main that still has "fork" keeps it; a switch
    // to another branch takes that branch's tracking remote, if any.
    if (!found && snapshot->trackingRemote)
        found = snapshot->remote(*snapshot->trackingRemote);
    // Must come before snapshot is moved into the result.
    std::optional<QString> name = found ? std::optional<QString>(found->name) : std::nullopt;
    return SyncTargetSelection(std::move(snapshot), std::move(name));
}

bool SyncTargetSelection::keepsBranches(const SyncTargetSelection& other) const
{
    return other.snapshot_ && isSameBranch(other.snapshot_) && other.remote().has_value()
        && remoteName_ == other.remoteName_;
}

QString SyncTargetSelection::toString() const
{
    return RecordText(QStringLiteral("SyncTargetSelection"))
        .add("Snapshot", snapshot_ ? snapshot_->root : QStringLiteral("null"))
        .add("RemoteName", remoteName_)
        .add("RemoteNames", remoteNames_)
        .text();
}

} // namespace Orvo::Domain
