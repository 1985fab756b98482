/*
 * Decides whether a git command gets a time limit; an absent result means no limit, not a failure.
 */
#include "Domain/Status/OperationTimeLimit.h"

namespace Orvo::Domain {

std::optional<std::chrono::milliseconds> OperationTimeLimit::of(
    const RepositorySnapshot& snapshot, std::chrono::milliseconds limit)
{
    // LFS files alone lift the limit; without them signing decides, so 30 seconds stay 30 seconds
    // only for None.
    if (snapshot.hasLfsFiles)
        return std::nullopt;
    return forSigning(snapshot.signing, limit);
}

std::optional<std::chrono::milliseconds> OperationTimeLimit::forSigning(
    CommitSigning signing, std::chrono::milliseconds limit)
{
    if (signing != CommitSigning::None)
        return std::nullopt;
    return limit;
}

} // namespace Orvo::Domain
