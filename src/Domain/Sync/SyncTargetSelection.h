#pragma once

#include "Domain/Status/RepositoryRemote.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The remote the user picked for synchronisation, on the snapshot it was picked on. Snapshots are
// compared by identity.
class SyncTargetSelection {
public:
    SyncTargetSelection() = default;
    SyncTargetSelection(std::shared_ptr<const RepositorySnapshot> snapshot, std::optional<QString> remoteName);

    // No snapshot, no remote.
    static const SyncTargetSelection& empty();

    const std::shared_ptr<const RepositorySnapshot>& snapshot() const noexcept { return snapshot_; }
    const std::optional<QString>& remoteName() const noexcept { return remoteName_; }
    // Names of the snapshot's remotes in order; empty without a snapshot.
    const QStringList& remoteNames() const noexcept { return remoteNames_; }

    // The snapshot's remote named remoteName.
    std::optional<RepositoryRemote> remote() const;

    // The own snapshot has the other's root and branch.
    bool isSameBranch(const RepositorySnapshot* other) const;
    bool isSameBranch(const std::shared_ptr<const RepositorySnapshot>& other) const
    {
        return isSameBranch(other.get());
    }
    // The remote-tracking refs differ from the own snapshot's.
    bool remotesMoved(const std::shared_ptr<const RepositorySnapshot>& other) const;
    // Something the sync state depends on differs in the other snapshot.
    bool needsRead(const std::shared_ptr<const RepositorySnapshot>& other) const;
    // The same choice on a newer snapshot: the remote of the same name on the same branch, else the tracking remote.
    SyncTargetSelection withSnapshot(std::shared_ptr<const RepositorySnapshot> snapshot) const;
    // The branches read for this selection still fit the other one.
    bool keepsBranches(const SyncTargetSelection& other) const;

    QString toString() const;

    bool operator==(const SyncTargetSelection& other) const = default;

private:
    std::shared_ptr<const RepositorySnapshot> snapshot_;
    std::optional<QString> remoteName_;
    QStringList remoteNames_;
};

} // namespace Orvo::Domain
