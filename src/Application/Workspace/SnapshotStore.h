#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Orvo::Application {

// The latest snapshot accepted for one repository slot, and the cancellation that drops the history reads begun
// for an older history. Used only under the workspace state's lock.
class SnapshotStore {
public:
    const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot() const { return snapshot_; }
    // The change source's count of heard changes before the stored snapshot's read began, when the snapshot is a
    // whole read of the repository begun after its writer's last change and the count was known; else none.
    std::optional<std::uint64_t> heardBefore() const { return heardBefore_; }
    Domain::CancellationToken historyToken() const { return history_.token(); }

    // Stores the snapshot and gives it back. A snapshot with another root, HEAD or branch than the stored one first
    // drops the history reads.
    std::shared_ptr<const Domain::RepositorySnapshot> set(std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::optional<std::uint64_t> heardBefore = std::nullopt);
    // The stored snapshot no longer stands for the repository after a write (one begins).
    void forgetHeardBefore() { heardBefore_.reset(); }
    // Installs a fresh history token, then cancels the old one.
    void invalidateHistoryReads();

private:
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot_;
    std::optional<std::uint64_t> heardBefore_;
    Domain::CancellationSource history_;
};

} // namespace Orvo::Application
