#pragma once

#include "Domain/Sync/SyncBranch.h"

#include <QList>

#include <optional>

namespace Orvo::Domain {

// The branches offered for synchronisation and the one the user chose.
struct SyncBranchChoice {

    QList<SyncBranch> branches;
    std::optional<SyncBranch> chosen;

    // No branches, nothing chosen.
    static const SyncBranchChoice& empty();

    QString toString() const;

    bool operator==(const SyncBranchChoice& other) const = default;
};

} // namespace Orvo::Domain
