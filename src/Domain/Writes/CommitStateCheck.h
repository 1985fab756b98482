#pragma once

#include "Domain/Status/RepositorySnapshot.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What the commit writer found after git's commit command, judged against the state before it.
struct CommitStateCheck {
    // The state before the commit.
    RepositorySnapshot before;
    // HEAD read after the command.
    std::optional<QString> head;
    // The branch read after the command.
    std::optional<QString> branch;
    // The parents an amended commit must keep, as git prints them.
    std::optional<QString> amendedParents;

    // The parents the new commit must have, separated by blanks: the amended parents; the head and the incoming
    // head of a running merge; the head before; or the empty text on an unborn branch.
    QString parents() const;
    // HEAD or the branch differ from before (absent equals only absent).
    bool hasMoved() const;
    // Git exited with 0, HEAD moved and the branch stayed: the moved HEAD is the commit just written.
    bool canUseHead(const std::optional<int>& exitCode) const;
    // HEAD is the commit and the branch stayed.
    bool matchesCommit(const QString& commitId) const;
    QString successMessage(bool afterCancellation) const;
    // The sentence for a commit git refused, from its output: the not-signed sentence when the commit was to be
    // signed and git could not write it, otherwise the generic refusal.
    QString refusal(const QString& gitOutput) const;

    QString toString() const;

    bool operator==(const CommitStateCheck& other) const = default;
};

} // namespace Orvo::Domain
