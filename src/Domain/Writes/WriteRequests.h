#pragma once

#include "Domain/Branches/BranchOperation.h"
#include "Domain/Merge/ConflictChoice.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Publish/PublishOperation.h"
#include "Domain/Rebase/RewriteStep.h"
#include "Domain/Stash/StashOperation.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Tags/TagOperation.h"
#include "Domain/Writes/WriteActions.h"
#include "Domain/Writes/WriteRequestBase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Domain {

// The write request kinds. Each is a value record: first what every request carries in common (the snapshot and
// progress sink), then its own members; a changed copy is a copy with a member assigned. A kind whose git works on
// the live index says so with holdsIndexLock (see below).

// Create, switch to, delete or check out a branch; for Checkout the operation's name holds the commit.
struct BranchRequest {
    WriteRequestBase common;
    BranchOperation branch;
    BranchAction action = BranchAction::Switch;

    QString toString() const;
    bool operator==(const BranchRequest& other) const = default;
};

// Rename a local branch.
struct BranchRenameRequest {
    WriteRequestBase common;
    QString name;
    QString newName;

    QString toString() const;
    bool operator==(const BranchRenameRequest& other) const = default;
};

// Apply one commit onto HEAD.
struct CherryPickRequest {
    WriteRequestBase common;
    QString commit;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const CherryPickRequest& other) const = default;
};

// Commits the staged content; finishesMerge concludes a running merge, amend replaces the last commit.
struct CommitRequest {
    WriteRequestBase common;
    QString message;
    bool finishesMerge = false;
    bool amend = false;

    // Not blank, not only co-author trailers, no NUL character, at most 65,536 bytes of UTF-8.
    static bool isValidMessage(const std::optional<QString>& message);
    // The hint under the message box while typing; empty while the message is blank or valid.
    static QString messageHint(const std::optional<QString>& message);

    QString toString() const;
    bool operator==(const CommitRequest& other) const = default;
};

// Resolve one conflict block (0-based) of a conflicted file; contentHash names the file content the choice was made on.
struct ConflictBlockRequest {
    WriteRequestBase common;
    GitPath path;
    int block = 0;
    ConflictChoice choice = ConflictChoice::Mine;
    QString contentHash;
    // The lines of the block's two sides as shown (git's ours stage, then theirs): when given, the block is taken
    // only while the block at this index still holds them, so that a choice made on one block never lands on another.
    std::optional<QStringList> shownMine;
    std::optional<QStringList> shownTheirs;

    QString toString() const;
    bool operator==(const ConflictBlockRequest& other) const = default;
};

// Take one whole side of a conflicted file.
struct ConflictSideRequest {
    WriteRequestBase common;
    GitPath path;
    ConflictChoice side = ConflictChoice::Mine;

    QString toString() const;
    bool operator==(const ConflictSideRequest& other) const = default;
};

// Throw away the working-tree changes of the listed files.
struct DiscardRequest {
    WriteRequestBase common;
    QList<GitPath> paths;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const DiscardRequest& other) const = default;
};

// Append a line to the top-level .gitignore.
struct IgnoreRequest {
    WriteRequestBase common;
    GitPath path;
    QString pattern;

    QString toString() const;
    bool operator==(const IgnoreRequest& other) const = default;
};

// Download the large-file content a commit needs; notDownloaded is shown when that fails.
struct LfsDownloadRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;
    QString remote;
    QString commit;
    QString notDownloaded;

    QString toString() const;
    bool operator==(const LfsDownloadRequest& other) const = default;
};

// Abort the running merge.
struct MergeAbortRequest {
    WriteRequestBase common;

    QString toString() const;
    bool operator==(const MergeAbortRequest& other) const = default;
};

// Merge the branch fromName, whose tip the user saw at fromHead, into the current branch.
struct MergeRequest {
    WriteRequestBase common;
    QString fromName;
    QString fromHead;
    bool noFastForward = false;
    QString message;

    QString toString() const;
    bool operator==(const MergeRequest& other) const = default;
};

// Open a conflicted file in the merge tool, or in the editor.
struct MergeToolRequest {
    WriteRequestBase common;
    GitPath path;
    bool editor = false;

    QString toString() const;
    bool operator==(const MergeToolRequest& other) const = default;
};

// Stage, unstage or discard part of one file's changes; lines tells that chosen lines rather than whole hunks were
// taken.
struct PatchRequest {
    WriteRequestBase common;
    GitPath path;
    QString patch;
    PatchAction action = PatchAction::Stage;
    bool lines = false;

    QString toString() const;
    bool operator==(const PatchRequest& other) const = default;
};

// Abort the running cherry-pick or revert.
struct PickAbortRequest {
    WriteRequestBase common;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const PickAbortRequest& other) const = default;
};

// Continue the running cherry-pick or revert.
struct PickContinueRequest {
    WriteRequestBase common;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const PickContinueRequest& other) const = default;
};

// Create a hosted repository and/or add a remote, then push.
struct PublishRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;
    PublishOperation publish;

    QString toString() const;
    bool operator==(const PublishRequest& other) const = default;
};

// Abort the running rebase.
struct RebaseAbortRequest {
    WriteRequestBase common;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RebaseAbortRequest& other) const = default;
};

// Continue the running rebase with this commit message.
struct RebaseContinueRequest {
    WriteRequestBase common;
    QString message;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RebaseContinueRequest& other) const = default;
};

// Rebase the current branch onto ontoName, whose tip the user saw at ontoHead.
struct RebaseRequest {
    WriteRequestBase common;
    QString ontoName;
    QString ontoHead;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RebaseRequest& other) const = default;
};

// Skip the current commit of the running rebase.
struct RebaseSkipRequest {
    WriteRequestBase common;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RebaseSkipRequest& other) const = default;
};

// Set aside the recovery indexes a stopped write left in the git directory (their file names, as the snapshot lists
// them): keep them for review under names that do not block writes, or delete them.
struct RecoveryIndexRequest {
    WriteRequestBase common;
    RecoveryIndexAction action = RecoveryIndexAction::Keep;
    QStringList names;
    // The "index.lock" a program that no longer runs left, as the snapshot shows it, goes with them: kept beside
    // them or deleted. Without names, the request removes that lock alone.
    bool indexLock = false;

    QString toString() const;
    bool operator==(const RecoveryIndexRequest& other) const = default;
};

// Add a remote.
struct RemoteAddRequest {
    WriteRequestBase common;
    QString name;
    QString url;

    QString toString() const;
    bool operator==(const RemoteAddRequest& other) const = default;
};

// Delete a branch on a remote.
struct RemoteBranchDeleteRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;
    QString remote;
    QString name;

    QString toString() const;
    bool operator==(const RemoteBranchDeleteRequest& other) const = default;
};

// Rename a remote and/or change its address (an absent url keeps the address).
struct RemoteEditRequest {
    WriteRequestBase common;
    QString name;
    QString newName;
    std::optional<QString> url;

    QString toString() const;
    bool operator==(const RemoteEditRequest& other) const = default;
};

// Remove a remote.
struct RemoteRemoveRequest {
    WriteRequestBase common;
    QString name;

    QString toString() const;
    bool operator==(const RemoteRemoveRequest& other) const = default;
};

// Push a tag to a remote or delete it there.
struct RemoteTagRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;
    QString remote;
    QString name;
    RemoteTagAction action = RemoteTagAction::Push;

    QString toString() const;
    bool operator==(const RemoteTagRequest& other) const = default;
};

// Put a resolved file back into conflict.
struct ReopenConflictRequest {
    WriteRequestBase common;
    GitPath path;
    // The user agreed that the conflicted content replaces their edits of the working file; a working file that
    // differs from the staged resolution is kept as a copy either way.
    bool replacesEdits = false;

    QString toString() const;
    bool operator==(const ReopenConflictRequest& other) const = default;
};

// Move the current branch to a commit.
struct ResetRequest {
    WriteRequestBase common;
    QString commit;
    ResetMode mode = ResetMode::Soft;

    QString toString() const;
    bool operator==(const ResetRequest& other) const = default;
};

// Restore one file as it was in a commit.
struct RestoreFileRequest {
    WriteRequestBase common;
    QString commit;
    GitPath path;
    // The user agreed that the commit's version replaces the working file's changes; otherwise a working file whose
    // bytes git holds nowhere else (an ignored or untracked file, or one that differs from its index entry) and that
    // the rows the user saw do not list as changed is kept beside it.
    bool replacesChanges = false;
    // The blob id of the working bytes the user agreed to replace, when the question named them: a working file that
    // holds other bytes git keeps nowhere else by the time of the write is kept beside it all the same.
    std::optional<QString> replacedBlob;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RestoreFileRequest& other) const = default;
};

// Undo one commit's changes to one file; originalPath is its name before a rename in that commit.
struct RevertFileRequest {
    WriteRequestBase common;
    QString commit;
    GitPath path;
    std::optional<GitPath> originalPath;

    QString toString() const;
    bool operator==(const RevertFileRequest& other) const = default;
};

// Undo one commit with a new commit.
struct RevertRequest {
    WriteRequestBase common;
    QString commit;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RevertRequest& other) const = default;
};

// Rewrite the commits after base by the edited steps; an absent base rewrites from the root.
struct RewriteRequest {
    WriteRequestBase common;
    std::optional<QString> base;
    QList<RewriteStep> steps;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const RewriteRequest& other) const = default;
};

// Stage the listed files; resolution marks them as resolved conflicts.
struct StageRequest {
    WriteRequestBase common;
    QList<GitPath> paths;
    bool resolution = false;

    QString toString() const;
    bool operator==(const StageRequest& other) const = default;
};

// Push a new stash, or apply or drop the stash the operation's id names.
struct StashRequest {
    WriteRequestBase common;
    StashOperation stash;
    StashAction action = StashAction::Push;

    static constexpr bool holdsIndexLock = true;

    QString toString() const;
    bool operator==(const StashRequest& other) const = default;
};

// Update the submodules the snapshot lists as needing it.
struct SubmoduleUpdateRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;

    QString toString() const;
    bool operator==(const SubmoduleUpdateRequest& other) const = default;
};

// Fetch, pull, push, force-push, or record which account the remote uses.
struct SyncRequest {
    WriteRequestBase common;
    static constexpr bool remoteSynchronization = true;
    RepositorySyncState sync;
    SyncAction action = SyncAction::Fetch;
    std::optional<QString> accountId;

    QString toString() const;
    bool operator==(const SyncRequest& other) const = default;
};

// Delete a local tag.
struct TagDeleteRequest {
    WriteRequestBase common;
    QString name;

    QString toString() const;
    bool operator==(const TagDeleteRequest& other) const = default;
};

// Create a tag.
struct TagRequest {
    WriteRequestBase common;
    TagOperation tag;

    QString toString() const;
    bool operator==(const TagRequest& other) const = default;
};

// Unstage the listed files.
struct UnstageRequest {
    WriteRequestBase common;
    QList<GitPath> paths;

    QString toString() const;
    bool operator==(const UnstageRequest& other) const = default;
};

// Whether git, run for a request of this kind, works on the live index and so takes git's index.lock, which a git
// stopped midway may leave behind. The kinds that do say so with their static member holdsIndexLock.
template <typename Request> inline constexpr bool holdsIndexLock = false;
template <typename Request>
requires Request::holdsIndexLock inline constexpr bool holdsIndexLock<Request> = true;

// Whether the remote synchronisation writer runs a kind (it talks to a remote, not only to the repository);
// those kinds say so with their static member remoteSynchronization.
template <typename Request> inline constexpr bool remoteSynchronization = false;
template <typename Request>
requires Request::remoteSynchronization inline constexpr bool remoteSynchronization<Request> = true;

} // namespace Orvo::Domain
