#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The branches the branch reader found.
struct BranchSet {
    QList<BranchInfo> local;
    QList<BranchInfo> remote;
    // The checked-out branch's name.
    std::optional<QString> current;
    // The reader stopped at its cap.
    bool truncated = false;

    QString toString() const;

    bool operator==(const BranchSet& other) const = default;
};

} // namespace Orvo::Domain
