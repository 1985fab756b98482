#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <memory>

namespace Orvo::Application {

// The latest snapshot accepted for one repository slot, and the cancellation that drops the history reads begun
// for an older history. Used only under the workspace state's lock.
class SnapshotStore {
public:
    const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot() const { return snapshot_; }
    Domain::CancellationToken historyToken() const { return history_.token(); }

    // Stores the snapshot and gives it back. A snapshot with another root, HEAD or branch than the stored one first
    // drops the history reads.
    std::shared_ptr<const Domain::RepositorySnapshot> set(std::shared_ptr<const Domain::RepositorySnapshot> snapshot);
    // Installs a fresh history token, then cancels the old one.
    void invalidateHistoryReads();

private:
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot_;
    Domain::CancellationSource history_;
};

} // namespace Orvo::Application
