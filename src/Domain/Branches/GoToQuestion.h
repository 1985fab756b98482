#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The question put before moving HEAD to a commit picked in the history.
struct GoToQuestion {
    // The branch whose tip is the commit.
    std::optional<BranchInfo> tip;
    // A name proposed for a new branch at the commit.
    std::optional<QString> suggestedName;

    QString toString() const;

    bool operator==(const GoToQuestion& other) const = default;
};

} // namespace Orvo::Domain
