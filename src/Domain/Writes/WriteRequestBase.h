#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/IWriteProgress.h"

#include <memory>

namespace Orvo::Domain {

// What every write request carries as its first member: the snapshot the user saw when asking for it, and where
// progress goes while it runs (absent for most kinds). Requests compare the snapshot by content and the sink by
// identity.
struct WriteRequestBase {
    std::shared_ptr<const RepositorySnapshot> expected;
    std::shared_ptr<IWriteProgress> progress;

    bool operator==(const WriteRequestBase& other) const
    {
        const bool sameSnapshot = expected == other.expected
            || (expected != nullptr && other.expected != nullptr && *expected == *other.expected);
        return sameSnapshot && progress == other.progress;
    }
};

} // namespace Orvo::Domain
