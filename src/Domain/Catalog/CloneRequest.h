#pragma once

#include "Domain/Catalog/CatalogAddition.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

class IWriteProgress;

// A clone the user asked for.
struct CloneRequest {
    QString cloneUrl;
    QString targetFolder;
    // The account whose credentials serve the clone.
    std::optional<QString> accountId;
    // Receives git's progress lines; may be absent. Compared by identity.
    std::shared_ptr<IWriteProgress> progress;
    // Also clone the submodules.
    bool submodules = false;

    bool operator==(const CloneRequest& other) const = default;
};

// What a clone came to, and what adding the clone to the repository list gave.
struct CloneResult {
    bool succeeded = false;
    QString message;
    std::optional<QString> details;
    std::optional<CatalogAddition> addition;

    bool operator==(const CloneResult& other) const = default;
};

} // namespace Orvo::Domain
