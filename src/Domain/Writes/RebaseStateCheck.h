#pragma once

#include "Domain/Status/RepositoryRebase.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// Judges what a git command that starts, continues or skips a rebase achieved, from a snapshot read after it.
struct RebaseStateCheck {
    // The branch being rebased.
    QString branch;
    // The commit it is rebased onto.
    QString onto;
    // The branch's commit before the rebase.
    QString origHead;
    // HEAD before the command being judged.
    std::optional<QString> headBefore;
    // The rebase state before that command; absent when the command starts the rebase.
    std::optional<RepositoryRebase> stopBefore;
    // The command leaves the stopped commit out (a skip).
    bool skips = false;

    // The check for continuing or skipping the rebase in progress in the snapshot, which must hold one.
    static RebaseStateCheck of(const RepositorySnapshot& snapshot);

    // The rebase is present, without a limitation, and is this rebase (branch, onto and original head).
    bool isThisRebase(const std::optional<RepositoryRebase>& rebase) const;
    // No operation runs, the caller saw the rebase complete, and the branch is this one.
    bool isFinished(const RepositorySnapshot& snapshot, bool finished) const;
    // Nothing moved: without a stop before, no operation on this branch at the head before; with one, this rebase
    // still at the same head, the same number of done lines and the same stopped commit.
    bool isUnchanged(const RepositorySnapshot& snapshot) const;
    // No operation runs and the branch is back at its original head.
    bool isAborted(const RepositorySnapshot& snapshot) const;

    // The result of the command. finished: the caller's own test that the rebase completed; stopped: the git step
    // ended with an error rather than an exit code (a stop, its time limit, a failure to run git); target names
    // what the branch was rebased onto; fallback is the sentence for a command git refused. The git output is the
    // details; no commit id, no snapshot.
    GitWriteResult judge(const RepositorySnapshot& after, bool finished, const QString& output, bool stopped,
        const QString& target, const QString& fallback) const;

    QString toString() const;

    bool operator==(const RebaseStateCheck& other) const = default;
};

} // namespace Orvo::Domain
