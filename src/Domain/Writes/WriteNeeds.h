#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteRequest.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::WriteNeeds {

// What a request needs of the repository's state.
inline constexpr int ordinaryWrite = 0;
inline constexpr int runningMerge = 1;
inline constexpr int runningRebase = 2;
inline constexpr int runningPick = 3;
inline constexpr int conflictResolution = 4;
// Only records a choice (an account for a remote); needs no repository state.
inline constexpr int nothing = 5;
// Sets aside the recovery indexes a stopped write left: needs such indexes, whatever else blocks writes.
inline constexpr int recoveryIndexes = 6;

// The need code of the request.
int of(const GitWriteRequest& request);

// Whether the snapshot's state allows the request: a supported merge, rebase, pick or resolution for those needs,
// recovery indexes to set aside for that need, otherwise no unsupported write state (also for a request that needs
// nothing).
bool stateAllows(const GitWriteRequest& request, const RepositorySnapshot& snapshot);

// The second gate, after the validator: the sentence that refuses the request against the state read just before
// the write, or absent when it may start. Checks the state, that nothing moved since the request's snapshot, the
// start conditions of the kind, and for a commit that the identity git reports is still the one shown.
std::optional<QString> refusal(const GitWriteRequest& request, const RepositorySnapshot& current);

// The start conditions of the kinds that need a clean working tree or a named branch.
std::optional<QString> start(const GitWriteRequest& request, const RepositorySnapshot& current);

} // namespace Orvo::Domain::WriteNeeds
