#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Domain/Status/CommitSigning.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/MergeResolutions.h"
#include "Domain/Status/RepositoryMerge.h"
#include "Domain/Status/RepositoryOperation.h"
#include "Domain/Status/RepositoryRebase.h"
#include "Domain/Status/RepositoryRemote.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvo::Domain {

// The immutable picture of one repository as git showed it at one moment. Readers build it,
// writers carry the one they were planned on, and newer snapshots are copies with changed members.
// It is shared as std::shared_ptr<const RepositorySnapshot>; lists compare by content.
struct RepositorySnapshot {
    // What the branch lists depend on: a different key means the branches changed.
    struct BranchesKey {
        std::optional<QString> branch;
        QString localRefs;
        QString remoteRefs;
        // One line per remote, "name\tpush address", in remote order.
        QString remotes;
        // The fetch refspecs, as fetchRefspecs holds them.
        std::optional<QStringList> fetchRefspecs;
        bool operator==(const BranchesKey& other) const = default;
    };

    // Absolute path of the working tree's top level.
    QString root;
    // "major.minor.patch" of the git program in use.
    QString gitVersion;
    // Short name of the branch HEAD names; absent when HEAD is detached.
    std::optional<QString> branch;
    // Commit HEAD resolves to; absent on an unborn branch.
    std::optional<QString> head;
    // Upstream as git's status names it ("remote/branch").
    std::optional<QString> upstream;
    // Value of branch.<name>.remote.
    std::optional<QString> trackingRemote;
    // Configured remotes, sorted by name.
    QList<RepositoryRemote> remotes;
    RepositoryOperation operation = RepositoryOperation::None;
    // One sentence per reason why writes are not supported.
    QStringList limitations;
    // Status rows in the order the reader produced them.
    QList<FileStatus> files;
    std::optional<QString> gitDirectory;
    // Working tree of the superproject when this repository is a submodule checkout.
    std::optional<QString> superproject;
    // Display paths of the submodules that a submodule update would change.
    QStringList submodulesToUpdate;
    bool lfsInstalled = false;
    bool hasLfsFiles = false;
    // Common git directory (differs from the git directory in a linked worktree).
    std::optional<QString> commonDirectory;
    // Value of branch.<name>.merge.
    std::optional<QString> upstreamBranchRef;
    // Fingerprint of the index file; the empty text when not read.
    QString indexFingerprint;
    std::optional<GitIdentity> author;
    std::optional<GitIdentity> committer;
    // Signing applied to new commits.
    CommitSigning signing = CommitSigning::None;
    bool signsTags = false;
    // Kind named by gpg.format, whether or not commits are signed.
    CommitSigning signingKey = CommitSigning::None;
    std::optional<RepositoryMerge> merge;
    std::optional<RepositoryRebase> rebase;
    // Commit being cherry-picked or reverted.
    std::optional<QString> pickHead;
    MergeResolutions resolutions;
    // Commits of a detached HEAD that no branch, remote-tracking branch or tag holds.
    int detachedCommits = 0;
    std::optional<QString> stashHead;
    // Fingerprints of the remote-tracking refs, the local branches and the tags.
    QString remoteRefs;
    QString localRefs;
    QString tagRefs;
    // Commit of the upstream's remote-tracking ref.
    std::optional<QString> upstreamHead;
    // The commits only HEAD has and those only the upstream's remote-tracking ref has, as git's status counted
    // them; absent without an upstream that git could count against.
    std::optional<int> upstreamAhead;
    std::optional<int> upstreamBehind;
    // Every remote's fetch refspecs, "remote\trefspec" in configuration order, as the configuration was read with
    // the rest; absent when the reader did not read them.
    std::optional<QStringList> fetchRefspecs;
    // The recovery indexes a stopped write left in the git directory with no "index.lock" beside them (file names,
    // in name order): they can be set aside, kept for review under another name or deleted.
    QStringList recoveryIndexes;
    // "index.lock" in the git directory was left by a program that no longer runs: no program has it open, no git
    // works in the repository and it has not changed for a few seconds. Recovery indexes beside such a lock are
    // listed above, to be set aside with it; a lone one can be removed.
    bool staleIndexLock = false;
    // The live program other than this one that holds "index.lock", as the system names it; empty when there is
    // none or the system cannot tell.
    QString indexLockHolder;

    // The other side of the operation in progress (merged commit, stopped commit, picked commit).
    std::optional<QString> theirs() const;
    bool isUnborn() const noexcept { return !head.has_value(); }

    BranchesKey branchesKey() const;
    bool isDetached() const noexcept { return !branch.has_value(); }
    bool isDetachedAtCommit() const noexcept;
    bool leavesCommitsBehind() const noexcept { return isDetachedAtCommit() && detachedCommits > 0; }
    bool hasCommitIdentity() const noexcept { return author.has_value() && committer.has_value(); }
    // The submodules to update that are checked out at another commit than the recorded one, and the others: those
    // with nothing checked out (never initialised here, or emptied), which git's status does not list.
    QStringList movedSubmodulesToUpdate() const;
    QStringList uninitialisedSubmodulesToUpdate() const;
    // Rows that are changes; a submodule with only working-tree changes does not count.
    int changedFiles() const;
    bool hasChanges() const { return changedFiles() != 0; }
    // The conflicted rows, in row order.
    QList<FileStatus> conflicts() const;
    bool hasUnsupportedState() const noexcept { return isDetached() || hasUnsupportedWriteState(); }
    bool canStartOperation() const noexcept;
    bool hasUnsupportedWriteState() const noexcept;
    bool hasSupportedMerge() const;
    bool hasSupportedRebase() const noexcept;
    bool hasSupportedConflicts() const noexcept;
    bool hasSupportedPick() const noexcept;
    bool hasSupportedResolution() const;
    // Texts that name one operation instance, their parts joined by NUL.
    std::optional<QString> mergeIdentity() const;
    std::optional<QString> rebaseIdentity() const;
    std::optional<QString> rebaseStopIdentity() const;
    std::optional<QString> pickIdentity() const;
    // On a branch that has no remote to track yet.
    bool needsPublish() const noexcept;
    std::optional<RepositoryRemote> origin() const { return remote(QStringLiteral("origin")); }
    // "origin", else the first remote.
    std::optional<RepositoryRemote> preferredRemote() const;

    // Same root, head and branch; false when the other snapshot is absent.
    bool hasSameHistory(const RepositorySnapshot& other) const;
    bool hasSameHistory(const std::shared_ptr<const RepositorySnapshot>& other) const;
    // The first remote of that name.
    std::optional<RepositoryRemote> remote(const QString& name) const;
    // Keeps the user's remote pick across snapshots: the remote of the same name here, else the first.
    std::optional<RepositoryRemote> keepRemote(const std::optional<RepositoryRemote>& picked) const;

    QString toString() const;

    bool operator==(const RepositorySnapshot& other) const = default;
};

} // namespace Orvo::Domain
