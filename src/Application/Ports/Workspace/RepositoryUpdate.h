#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Status/SnapshotChange.h"

#include <memory>

namespace Orvo::Application {

// One result of the live change stream: the fresh snapshot (none when the read after a change failed and a full
// re-read follows), whether the change source polls because its watcher failed, and which paths differ from the
// snapshot it replaced. Snapshots compare by identity.
struct RepositoryUpdate {
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot;
    bool isPolling = false;
    Domain::SnapshotChange change = Domain::SnapshotChange::everything();

    bool operator==(const RepositoryUpdate& other) const = default;
};

} // namespace Orvo::Application
