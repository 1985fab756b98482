/*
 * Swaps in each newly stored snapshot and cancels history reads begun for a different history.
 */
#include "Application/Workspace/SnapshotStore.h"

#include <utility>

namespace Orvo::Application {

std::shared_ptr<const Domain::RepositorySnapshot> SnapshotStore::set(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, std::optional<std::uint64_t> heardBefore)
{
    // The same read stored again keeps what is known of it.
    if (!snapshot || snapshot != snapshot_ || heardBefore)
        heardBefore_ = snapshot ? heardBefore : std::nullopt;
    if (snapshot_ && !snapshot_->hasSameHistory(snapshot))
        invalidateHistoryReads();
    snapshot_ = std::move(snapshot);
    return snapshot_;
}

void SnapshotStore::invalidateHistoryReads()
{
    // The fresh source is installed before the old one is cancelled, so code reacting to the
    // cancellation already gets an uncancelled token.
    Domain::CancellationSource old = std::exchange(history_, Domain::CancellationSource());
    old.cancel();
}

} // namespace Orvo::Application
