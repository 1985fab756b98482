#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// A branch of the remote that the current branch can synchronise with.
struct SyncBranch {

    // The branch's ref on the remote ("refs/heads/main").
    QString sourceRef;
    // Its remote-tracking ref ("refs/remotes/origin/main").
    std::optional<QString> trackingRef;
    // The remote does not have this branch yet: the first push creates it.
    bool isNew = false;

    // The branch name after "refs/heads/", or the source ref itself when it is not a branch ref.
    QString display() const;

    QString toString() const;

    bool operator==(const SyncBranch& other) const = default;
};

} // namespace Orvo::Domain
