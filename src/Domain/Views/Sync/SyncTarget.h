#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;
struct RepositorySyncState;
struct SyncRemote;

// Where the sync panel fetches from and pushes to.
struct SyncTarget {

    std::optional<QString> fetchAddress;
    // Where a push goes; may span two lines.
    QString pushDestination;
    // The push warning, or empty.
    QString warning;

    // Before a remote and upstream branch are chosen.
    static SyncTarget empty(const SyncRemote* remote);
    static SyncTarget from(const RepositorySnapshot& snapshot, const RepositorySyncState& state);
    // "main → refs/heads/main" and the push address on a second line.
    static QString destination(const RepositorySnapshot& snapshot, const RepositorySyncState& state);
    // Set when the push goes to a branch of another name.
    static QString pushWarning(const RepositorySnapshot& snapshot, const RepositorySyncState& state);

    bool hasWarning() const noexcept { return !warning.isEmpty(); }

    bool operator==(const SyncTarget& other) const = default;
};

} // namespace Orvo::Domain
