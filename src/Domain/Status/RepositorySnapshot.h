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
class RepositorySnapshot {
public:
    // What the branch lists depend on: a different key means the branches changed.
    struct BranchesKey {
        std::optional<QString> branch;
        QString localRefs;
        QString remoteRefs;
        // One line per remote, "name\tpush address", in remote order.
        QString remotes;
        bool operator==(const BranchesKey& other) const = default;
    };

    RepositorySnapshot() = default;
    RepositorySnapshot(QString root, QString gitVersion, std::optional<QString> branch, std::optional<QString> head,
        std::optional<QString> upstream, std::optional<QString> trackingRemote, QList<RepositoryRemote> remotes,
        RepositoryOperation operation, QStringList limitations, QList<FileStatus> files);

    // Absolute path of the working tree's top level.
    const QString& root() const noexcept { return root_; }
    // "major.minor.patch" of the git program in use.
    const QString& gitVersion() const noexcept { return gitVersion_; }
    // Short name of the branch HEAD names; absent when HEAD is detached.
    const std::optional<QString>& branch() const noexcept { return branch_; }
    // Commit HEAD resolves to; absent on an unborn branch.
    const std::optional<QString>& head() const noexcept { return head_; }
    // Upstream as git's status names it ("remote/branch").
    const std::optional<QString>& upstream() const noexcept { return upstream_; }
    // Value of branch.<name>.remote.
    const std::optional<QString>& trackingRemote() const noexcept { return trackingRemote_; }
    // Configured remotes, sorted by name.
    const QList<RepositoryRemote>& remotes() const noexcept { return remotes_; }
    RepositoryOperation operation() const noexcept { return operation_; }
    // One sentence per reason why writes are not supported.
    const QStringList& limitations() const noexcept { return limitations_; }
    // Status rows in the order the reader produced them.
    const QList<FileStatus>& files() const noexcept { return files_; }
    const std::optional<QString>& gitDirectory() const noexcept { return gitDirectory_; }
    // Working tree of the superproject when this repository is a submodule checkout.
    const std::optional<QString>& superproject() const noexcept { return superproject_; }
    // Display paths of the submodules that a submodule update would change.
    const QStringList& submodulesToUpdate() const noexcept { return submodulesToUpdate_; }
    bool lfsInstalled() const noexcept { return lfsInstalled_; }
    bool hasLfsFiles() const noexcept { return hasLfsFiles_; }
    // Common git directory (differs from the git directory in a linked worktree).
    const std::optional<QString>& commonDirectory() const noexcept { return commonDirectory_; }
    // Value of branch.<name>.merge.
    const std::optional<QString>& upstreamBranchRef() const noexcept { return upstreamBranchRef_; }
    // Fingerprint of the index file; the empty text when not read.
    const QString& indexFingerprint() const noexcept { return indexFingerprint_; }
    const std::optional<GitIdentity>& author() const noexcept { return author_; }
    const std::optional<GitIdentity>& committer() const noexcept { return committer_; }
    // Signing applied to new commits.
    CommitSigning signing() const noexcept { return signing_; }
    bool signsTags() const noexcept { return signsTags_; }
    // Kind named by gpg.format, whether or not commits are signed.
    CommitSigning signingKey() const noexcept { return signingKey_; }
    const std::optional<RepositoryMerge>& merge() const noexcept { return merge_; }
    const std::optional<RepositoryRebase>& rebase() const noexcept { return rebase_; }
    // Commit being cherry-picked or reverted.
    const std::optional<QString>& pickHead() const noexcept { return pickHead_; }
    const MergeResolutions& resolutions() const noexcept { return resolutions_; }
    // Commits of a detached HEAD that no branch, remote-tracking branch or tag holds.
    int detachedCommits() const noexcept { return detachedCommits_; }
    const std::optional<QString>& stashHead() const noexcept { return stashHead_; }
    // Fingerprints of the remote-tracking refs, the local branches and the tags.
    const QString& remoteRefs() const noexcept { return remoteRefs_; }
    const QString& localRefs() const noexcept { return localRefs_; }
    const QString& tagRefs() const noexcept { return tagRefs_; }
    // Commit of the upstream's remote-tracking ref.
    const std::optional<QString>& upstreamHead() const noexcept { return upstreamHead_; }

    RepositorySnapshot withRoot(QString value) const;
    RepositorySnapshot withGitVersion(QString value) const;
    RepositorySnapshot withBranch(std::optional<QString> value) const;
    RepositorySnapshot withHead(std::optional<QString> value) const;
    RepositorySnapshot withUpstream(std::optional<QString> value) const;
    RepositorySnapshot withTrackingRemote(std::optional<QString> value) const;
    RepositorySnapshot withRemotes(QList<RepositoryRemote> value) const;
    RepositorySnapshot withOperation(RepositoryOperation value) const;
    RepositorySnapshot withLimitations(QStringList value) const;
    RepositorySnapshot withFiles(QList<FileStatus> value) const;
    RepositorySnapshot withGitDirectory(std::optional<QString> value) const;
    RepositorySnapshot withSuperproject(std::optional<QString> value) const;
    RepositorySnapshot withSubmodulesToUpdate(QStringList value) const;
    RepositorySnapshot withLfsInstalled(bool value) const;
    RepositorySnapshot withHasLfsFiles(bool value) const;
    RepositorySnapshot withCommonDirectory(std::optional<QString> value) const;
    RepositorySnapshot withUpstreamBranchRef(std::optional<QString> value) const;
    RepositorySnapshot withIndexFingerprint(QString value) const;
    RepositorySnapshot withAuthor(std::optional<GitIdentity> value) const;
    RepositorySnapshot withCommitter(std::optional<GitIdentity> value) const;
    RepositorySnapshot withSigning(CommitSigning value) const;
    RepositorySnapshot withSignsTags(bool value) const;
    RepositorySnapshot withSigningKey(CommitSigning value) const;
    RepositorySnapshot withMerge(std::optional<RepositoryMerge> value) const;
    RepositorySnapshot withRebase(std::optional<RepositoryRebase> value) const;
    RepositorySnapshot withPickHead(std::optional<QString> value) const;
    RepositorySnapshot withResolutions(MergeResolutions value) const;
    RepositorySnapshot withDetachedCommits(int value) const;
    RepositorySnapshot withStashHead(std::optional<QString> value) const;
    RepositorySnapshot withRemoteRefs(QString value) const;
    RepositorySnapshot withLocalRefs(QString value) const;
    RepositorySnapshot withTagRefs(QString value) const;
    RepositorySnapshot withUpstreamHead(std::optional<QString> value) const;

    // The other side of the operation in progress (merged commit, stopped commit, picked commit).
    std::optional<QString> theirs() const;
    bool isUnborn() const noexcept { return !head_.has_value(); }

    BranchesKey branchesKey() const;
    bool isDetached() const noexcept { return !branch_.has_value(); }
    bool isDetachedAtCommit() const noexcept;
    bool leavesCommitsBehind() const noexcept { return isDetachedAtCommit() && detachedCommits_ > 0; }
    bool hasCommitIdentity() const noexcept { return author_.has_value() && committer_.has_value(); }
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

private:
    template <auto Member, typename Value> RepositorySnapshot with(Value value) const
    {
        RepositorySnapshot copy = *this;
        copy.*Member = std::move(value);
        return copy;
    }

    QString root_;
    QString gitVersion_;
    std::optional<QString> branch_;
    std::optional<QString> head_;
    std::optional<QString> upstream_;
    std::optional<QString> trackingRemote_;
    QList<RepositoryRemote> remotes_;
    RepositoryOperation operation_ = RepositoryOperation::None;
    QStringList limitations_;
    QList<FileStatus> files_;
    std::optional<QString> gitDirectory_;
    std::optional<QString> superproject_;
    QStringList submodulesToUpdate_;
    bool lfsInstalled_ = false;
    bool hasLfsFiles_ = false;
    std::optional<QString> commonDirectory_;
    std::optional<QString> upstreamBranchRef_;
    QString indexFingerprint_;
    std::optional<GitIdentity> author_;
    std::optional<GitIdentity> committer_;
    CommitSigning signing_ = CommitSigning::None;
    bool signsTags_ = false;
    CommitSigning signingKey_ = CommitSigning::None;
    std::optional<RepositoryMerge> merge_;
    std::optional<RepositoryRebase> rebase_;
    std::optional<QString> pickHead_;
    MergeResolutions resolutions_;
    int detachedCommits_ = 0;
    std::optional<QString> stashHead_;
    QString remoteRefs_;
    QString localRefs_;
    QString tagRefs_;
    std::optional<QString> upstreamHead_;
};

} // namespace Orvo::Domain
