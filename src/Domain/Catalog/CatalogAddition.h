#pragma once

#include "Domain/Catalog/RepositoryEntry.h"

#include <optional>

namespace Orvo::Domain {

// What adding a folder to the repository list came to. Outcomes 2 to 7 mirror RepositoryLinkStatus.
enum class CatalogAdditionOutcome {
    Added = 0,
    AlreadyListed = 1,
    Missing = 2,
    NotRepository = 3,
    Untrusted = 4,
    NeedsNewerGit = 5,
    Bare = 6,
    GitDirectory = 7,
    // The list holds its maximum number of entries.
    Full = 8,
    Canceled = 9,
    Failed = 10,
};

struct CatalogAddition {
    CatalogAdditionOutcome outcome = CatalogAdditionOutcome::Failed;
    std::optional<RepositoryEntry> entry;

    bool operator==(const CatalogAddition& other) const = default;
};

} // namespace Orvo::Domain
