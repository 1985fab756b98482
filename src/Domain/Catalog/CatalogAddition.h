#pragma once

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include <optional>

namespace Orvo::Domain {

// What adding a folder to the repository list came to. Outcomes 2 to 7 are the probe's refusals, with the values of
// their RepositoryLinkStatus.
enum class CatalogAdditionOutcome {
    Added = 0,
    AlreadyListed = 1,
    Missing = static_cast<int>(RepositoryLinkStatus::Missing),
    NotRepository = static_cast<int>(RepositoryLinkStatus::NotRepository),
    Untrusted = static_cast<int>(RepositoryLinkStatus::Untrusted),
    NeedsNewerGit = static_cast<int>(RepositoryLinkStatus::NeedsNewerGit),
    Bare = static_cast<int>(RepositoryLinkStatus::Bare),
    GitDirectory = static_cast<int>(RepositoryLinkStatus::GitDirectory),
    // The list holds its maximum number of entries.
    Full = 8,
    Canceled = 9,
    Failed = 10,
};

struct CatalogAddition {
    CatalogAdditionOutcome outcome = CatalogAdditionOutcome::Failed;
    std::optional<RepositoryEntry> entry;

    // What a probe that is not Valid gives: its refusal, NotRepository for a status that is none.
    static CatalogAddition refusedBy(RepositoryLinkStatus status) noexcept
    {
        switch (status) {
        case RepositoryLinkStatus::Missing:
        case RepositoryLinkStatus::NotRepository:
        case RepositoryLinkStatus::Untrusted:
        case RepositoryLinkStatus::NeedsNewerGit:
        case RepositoryLinkStatus::Bare:
        case RepositoryLinkStatus::GitDirectory: return { .outcome = static_cast<CatalogAdditionOutcome>(status) };
        default: return { .outcome = CatalogAdditionOutcome::NotRepository };
        }
    }

    bool operator==(const CatalogAddition& other) const = default;
};

} // namespace Orvo::Domain
