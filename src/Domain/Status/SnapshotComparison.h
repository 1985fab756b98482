#pragma once

#include "Domain/Status/RepositorySnapshot.h"

#include <optional>

namespace Orvo::Domain {

// Tests that nothing moved between the snapshot a write was planned on (expected) and a fresh one
// (current).
class SnapshotComparison {
public:
    SnapshotComparison() = delete;

    // Head, branch, operation, merge metadata and rebase fingerprint are unchanged, and the expected
    // index fingerprint is known and unchanged. Status rows are not compared.
    static bool matchesForWrite(const RepositorySnapshot& expected, const RepositorySnapshot& current);
    // The rebase fingerprints are equal; an absent rebase counts as an absent fingerprint.
    static bool sameRebase(
        const std::optional<RepositoryRebase>& expected, const std::optional<RepositoryRebase>& current);
    // matchesForWrite, and every status row is still there with the same change.
    static bool unchanged(const RepositorySnapshot& expected, const RepositorySnapshot& current);
    // Every status row is still there with the same change, and there are no others.
    static bool sameRows(const RepositorySnapshot& expected, const RepositorySnapshot& current);
    // Same root, head, branch, index fingerprint and operation.
    static bool sameStateForSync(const RepositorySnapshot& expected, const RepositorySnapshot& current);
    // sameStateForSync; the current snapshot is on a branch, supports writes, has no changed files
    // and the same author and committer.
    static bool readyForMerge(const RepositorySnapshot& expected, const RepositorySnapshot& current);
    // sameStateForSync; the current snapshot is on a branch, supports writes and knows its git directory.
    static bool readyForSync(const RepositorySnapshot& expected, const RepositorySnapshot& current);
};

} // namespace Orvo::Domain
