#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The commit history facts of the repository details.
struct BranchHistory {
    // Commits reachable from HEAD.
    int commits = 0;
    // Commits reachable from any local branch, remote-tracking branch or tag, and HEAD.
    int allCommits = 0;
    // The author date of HEAD's earliest root commit.
    std::optional<QDateTime> first;
    // The author date of HEAD's commit.
    std::optional<QDateTime> latest;

    QString toString() const;

    // Dates are equal when both are absent or both name the same instant.
    bool operator==(const BranchHistory& other) const = default;
};

} // namespace Orvo::Domain
