#pragma once

#include "Domain/Status/CommitSigning.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <chrono>
#include <optional>

namespace Orvo::Domain {

// The time limit of git commands that may run LFS filters or a signing program: either can wait for
// the user (a credential or passphrase prompt), so such commands get no limit at all.
class OperationTimeLimit {
public:
    OperationTimeLimit() = delete;

    // No limit when the repository has LFS files or signs commits; else the given limit.
    static std::optional<std::chrono::milliseconds> of(
        const RepositorySnapshot& snapshot, std::chrono::milliseconds limit);
    // No limit when commits are signed; else the given limit.
    static std::optional<std::chrono::milliseconds> forSigning(CommitSigning signing, std::chrono::milliseconds limit);
};

} // namespace Orvo::Domain
