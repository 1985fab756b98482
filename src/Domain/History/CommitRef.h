#pragma once

#include <QString>

namespace Orvo::Domain {

enum class CommitRefKind {
    DetachedHead = 0,
    CurrentBranch = 1,
    Branch = 2,
    RemoteBranch = 3,
    Tag = 4,
};

// The enumerator's name, or the number of a value outside the enumeration.
QString commitRefKindName(CommitRefKind kind);

// One ref decoration of a history row.
struct CommitRef {
    // "HEAD" for a detached HEAD, else the ref name without "refs/heads/", "refs/remotes/" or "refs/tags/".
    QString name;
    CommitRefKind kind = CommitRefKind::Branch;

    bool isHead() const noexcept { return kind == CommitRefKind::DetachedHead; }
    bool isCurrent() const noexcept { return kind == CommitRefKind::CurrentBranch; }
    bool isBranch() const noexcept { return kind == CommitRefKind::CurrentBranch || kind == CommitRefKind::Branch; }
    bool isRemote() const noexcept { return kind == CommitRefKind::RemoteBranch; }
    bool isTag() const noexcept { return kind == CommitRefKind::Tag; }

    QString toString() const;

    bool operator==(const CommitRef& other) const = default;
};

} // namespace Orvo::Domain
