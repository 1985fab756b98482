#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a branch write does.
struct BranchOperation {
    // The branch to create, switch to or delete.
    QString name;
    std::optional<QString> startPoint;
    // Switch to the branch after creating it.
    bool switchTo = true;
    // Upstream ref to track.
    std::optional<QString> track;
    // The object id the branch must still point at (a forced delete).
    std::optional<QString> forceAt;

    QString toString() const;

    bool operator==(const BranchOperation& other) const = default;
};

} // namespace Orvo::Domain
