#pragma once

#include "Domain/Catalog/RepositoryEntry.h"

#include <QList>

#include <optional>

namespace Orvo::Domain {

// The stored repository list (repositories.json); a null list reads as none.
struct RepositoryCatalogDocument {
    std::optional<QList<RepositoryEntry>> repositories;

    bool operator==(const RepositoryCatalogDocument& other) const = default;
};

} // namespace Orvo::Domain
