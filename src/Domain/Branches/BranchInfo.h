#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// One branch as the branch reader lists it: a local branch, or a remote-tracking branch.
struct BranchInfo {
    // Local name ("main", "feature/x"), or remote and branch for a remote branch ("origin/feature/x").
    QString name;
    // Full ref name ("refs/heads/main", "refs/remotes/origin/main").
    QString ref;
    // Object id of the tip (40 or 64 hexadecimal digits).
    QString head;
    bool isRemote = false;
    // The remote's name for a remote branch; absent for a local one.
    std::optional<QString> remote;
    // Full upstream ref of a local branch as git reports it.
    std::optional<QString> upstream;
    // For a remote branch, its name on the remote as the fetch refspecs map it.
    std::optional<QString> nameOnRemote;

    // A remote branch's name without its remote and the "/" after it; otherwise the name itself.
    QString localName() const;

    QString toString() const;

    bool operator==(const BranchInfo& other) const = default;
};

} // namespace Orvo::Domain
