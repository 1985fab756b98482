#pragma once

#include "Domain/Merge/MergeCommand.h"
#include "Domain/Merge/MergeStateCheck.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/WriteStateReader.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class IndexTransaction;
class RepositorySnapshotReader;

// The one merge runner of the client: a branch merged by the user and the merge step of a pull. Git merges into a
// private copy of the index while the live index stays locked; what would certainly fail or do harm is refused
// first (incoming Git LFS files without LFS set up, a repository that moved since it was read, ignored files the
// merge would overwrite). Afterwards a fresh read proves one of four things: a fast-forward to exactly the incoming
// commit, a merge commit whose parents are exactly the old head and the incoming commit and whose tree is the merged
// index, a merge left in progress for the user, or nothing at all. Only a proved outcome publishes the private
// index; anything else keeps it as a recovery index and needs review. The ends a merge most often has, the
// fast-forward, the merge commit and the merge left pending for the user, are proved by what a merge moves (HEAD,
// the branch, the operation and its metadata, the live index's fingerprint), read afresh without the working tree's
// status, which none of these proofs looks at; every other end is judged on a fresh full read.
//
// Holds no mutable state: safe to call from several threads at once.
class VerifiedMerge {
public:
    VerifiedMerge(std::shared_ptr<RepositorySnapshotReader> snapshots, PresetGitRunner runner);

    // Throws FormatException "Invalid object ID." when the target is not a full object id. Failures of the reads
    // before git runs (LFS inspection, snapshot read, the ignored-file check, copying the index) propagate, the
    // index lock released first; cancellation before git runs throws OperationCanceledException.
    Domain::GitWriteResult merge(const Domain::MergeCommand& command, const Domain::CancellationToken& token) const;

    // The merge command line: 19 arguments, the branch's configured merge options emptied, the message with its
    // line ends as git expects them.
    static QStringList arguments(const Domain::MergeCommand& command);

    // What stands in the way of an added path in the working tree under root: each of its leading folders that
    // exists as something other than a folder, shortest first, then the path itself when anything is there. Never
    // follows a symbolic link: a link stands in the way as itself.
    static QList<Domain::GitPath> inTheWay(const QString& root, const Domain::GitPath& path);

    // How long the merge may run: no limit when the incoming tree or the repository has LFS files or commits are
    // signed; else two minutes.
    static std::optional<std::chrono::milliseconds> timeLimit(
        const Domain::RepositorySnapshot& current, bool incomingLfs);

    static constexpr std::chrono::milliseconds gitLimit { 120000 };
    static constexpr std::chrono::milliseconds verificationLimit { 20000 };

private:
    // The paths the merged tree adds to HEAD's, and the ignored files in their way.
    struct Added {
        // NUL-free records; none when git cannot merge the trees.
        QList<QByteArray> paths;
        // As ignoredAmong() gives them; empty when ignoredFailure is set.
        QString ignored;
        // Why the ignore rules could not be asked.
        std::exception_ptr ignoredFailure;
    };
    // What the incoming commit brings, read from the object store alone.
    struct Incoming {
        // Its tree holds LFS files.
        bool lfs = false;
        Added added;
    };
    // The repository as the merge finds it under the index lock: the snapshot the user saw with its write state
    // (HEAD, branch, operation, merge and rebase metadata, index fingerprint) read again from the git directory, the
    // working tree's status and the author and committer git would use now. Everything else is the user's snapshot.
    Domain::RepositorySnapshot lockedState(
        const Domain::RepositorySnapshot& before, const Domain::CancellationToken& token) const;
    // The paths the merge of target into head adds (merged tree, conflicted files included); none when git cannot
    // merge the trees at all.
    QList<QByteArray> addedPaths(
        const QString& root, const QString& head, const QString& target, const Domain::CancellationToken& token) const;
    // The diff-tree run that lists the paths tree adds to head.
    static QStringList addedArguments(const QString& head, const QString& tree);
    // Those of the added paths, and of what stands in their way, that an ignore rule matches: the ignored files in
    // the working tree the merge would overwrite, in escaped display form, one a line; the empty text when there are
    // none. Git is asked only when something stands in the way of an added path.
    QString ignoredAmong(
        const QString& root, const QList<QByteArray>& added, const Domain::CancellationToken& token) const;
    // How the merge ended, decided only by reads under the verification token (besides the incoming commit's tree,
    // fixed with the commit: incomingTree when the caller read it with the commit, else empty and read here, when a
    // proof needs it); userToken is only asked whether the user stopped the merge. A fast-forward, a merge commit or
    // a merge left pending is proved on the write state read again; anything else is judged on a full read.
    Domain::GitWriteResult verifyMerge(const Domain::MergeCommand& command, const Domain::RepositorySnapshot& current,
        IndexTransaction& transaction, const QString& incomingTree, const std::optional<GitResult>& result,
        const std::exception_ptr& failure, const Domain::CancellationToken& userToken,
        const Domain::CancellationToken& verificationToken) const;
    // A merge git stopped before it moved HEAD or recorded a merge: the working files it wrote are put back (the
    // merge began on a clean working tree, and only a file that holds what git would have written there is touched;
    // one edited meanwhile is the user's and stays). Unchanged when the working files then read as the merge found
    // them, naming the files put back; else for review, naming the paths that still differ and those put back.
    // Git refused to begin because local changes to files it names (edits made after the write state was read)
    // would be overwritten: Rejected naming them, when git was not cut short, the index it worked on still holds
    // HEAD's tree and no working file but those named changed; none otherwise.
    std::optional<Domain::GitWriteResult> refusedForLocalChanges(const Domain::MergeCommand& command,
        const Domain::RepositorySnapshot& current, const IndexTransaction& transaction,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult putBackStopped(const Domain::MergeCommand& command,
        const Domain::RepositorySnapshot& current, IndexTransaction& transaction,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;
    // The tree id git's merge of target into head writes (conflicted files with their markers), with merge-tree's
    // exit code: 0 clean, 1 conflicts, above 1 no tree.
    std::pair<int, QString> mergedTree(
        const QString& root, const QString& head, const QString& target, const Domain::CancellationToken& token) const;
    // The tree the private index holds, or the empty text when git cannot write it.
    QString indexTree(const Domain::MergeCommand& command, const IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;
    QString readTree(const QString& root, const QString& revision, const Domain::CancellationToken& token) const;
    bool isMergeCommit(
        const Domain::MergeStateCheck& check, const QString& tree, const Domain::CancellationToken& token) const;
    // Removes git's merge state when it is exactly the merge just proved; throws IOException otherwise.
    void finishMergeMetadata(const Domain::MergeCommand& command, const Domain::MergeStateCheck& check,
        const IndexTransaction& transaction, const Domain::CancellationToken& token) const;
    // Git reads the private index whole, conflict stages included, before it becomes the live one.
    void publishPendingMerge(const Domain::MergeCommand& command, IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;
    // Nothing changed: Cancelled with the stopped sentence when git did not end by itself (stopped by us or killed
    // from elsewhere), else Rejected.
    static Domain::GitWriteResult unchangedResult(
        const Domain::MergeCommand& command, const std::optional<GitResult>& result, const std::exception_ptr& failure);

    // GIT_INDEX_FILE, GIT_MERGE_AUTOEDIT and GIT_REFLOG_ACTION of one merge.
    static PresetRunOptions mergeEnvironment(
        const Domain::MergeCommand& command, const IndexTransaction& transaction, bool literalPathspecs);

    // A merge git left pending, proved by the state read after it: NeedsResolution with the pending sentence (or
    // the signing one when git could not sign the commit), once the private index is published.
    Domain::GitWriteResult pendingMerge(const Domain::MergeCommand& command, const Domain::RepositorySnapshot& actual,
        IndexTransaction& transaction, const std::optional<GitResult>& result,
        const Domain::CancellationToken& token) const;
    // The write state read again after git: what the fast-forward, merge-commit and pending-merge proofs compare.
    Domain::RepositorySnapshot movedState(const Domain::MergeCommand& command,
        const Domain::RepositorySnapshot& current, const Domain::CancellationToken& token) const;
    // "write-tree" of the private index started, to be read with the other proof reads.
    PresetGitRunner::Started startIndexTree(const Domain::MergeCommand& command, const IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;
    // The fast-forward or the merge commit the check proves, published; nothing when it proves neither.
    std::optional<Domain::GitWriteResult> provedMerge(const Domain::MergeCommand& command,
        const Domain::MergeStateCheck& check, IndexTransaction& transaction, const QString& tree,
        const QString& incomingTree, bool interrupted, const Domain::CancellationToken& token) const;

    std::shared_ptr<RepositorySnapshotReader> snapshots_;
    PresetGitRunner runner_;
    LfsTreeInspector lfs_;
    WriteStateReader states_;
};

} // namespace Orvo::Infrastructure
