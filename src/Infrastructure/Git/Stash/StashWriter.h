#pragma once

#include "Domain/Stash/StashEntry.h"
#include "Domain/Stash/StashOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Stash/StashEntryResolver.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Pushes the working tree's changes onto the stash, applies a stash entry or drops one. Entries are addressed by
// their commit id, resolved to their current reference just before git runs. Each action proves its outcome by a
// fresh read: a push by a new "refs/stash" value, an apply by a changed status or by the stash's changes being
// present in the working tree, a drop by the id's absence from the list. A drop that hit another entry because the
// list moved underneath is put back. An apply that git failed or that was stopped is said to have changed nothing
// only when the status reads back as it was, byte for byte, and to have succeeded only when the stash's changes are
// proved present; otherwise it is left for review. With a snapshot reader, the read that proves a push or an apply
// is the whole repository's, and its snapshot goes with the result as the state after the write (a repository that
// cannot be read whole then is judged by the status or the stash ref alone, and the result has no snapshot). Works
// on the live index, under the router's stopped-write lock on it. Stateless after construction.
class StashWriter {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(15) };

    StashWriter(WriteCommandRunner runner, StashEntryResolver resolver,
        std::shared_ptr<RepositorySnapshotReader> snapshots = nullptr);

    // state is the write state the router read just before.
    Domain::GitWriteResult stash(const Domain::StashRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // "stash" "push", with "--include-untracked" and "-m" message as asked; the message is trimmed and left out
    // when blank.
    static QStringList pushArguments(const Domain::StashOperation& operation);
    // The id git reports having dropped: the object id between the last "(" and the final ")" of its output.
    static std::optional<QString> droppedId(const GitResult& result);

private:
    // What a fresh read after git found: git's status output as it printed it (for an apply), the stash ref (for a
    // push), and the snapshot of the whole repository read with them, none when it could not be read.
    struct ReadBack {
        QByteArray status;
        std::optional<QString> stash;
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot;
        // When the snapshot's read began.
        std::optional<std::chrono::steady_clock::time_point> began;
    };
    ReadBack readBack(const QString& root, bool status, const Domain::CancellationToken& token) const;

    Domain::GitWriteResult push(const Domain::StashOperation& operation, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult apply(const Domain::StashOperation& operation, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult drop(const Domain::StashOperation& operation, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // Git's trial "add --dry-run" of the untracked files a push with them would take: a refusal when git cannot
    // keep one of them.
    std::optional<Domain::GitWriteResult> refuseUnindexable(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // What a push with untracked files hands git, from a fresh status just before git runs: the untracked files
    // (nested repositories left out, as git leaves them), the paths with tracked changes, and the paths whose
    // deletion is staged, which match nothing git can add and so are put back from HEAD once git has stashed.
    struct PushPaths {
        QList<QByteArray> untracked;
        QList<QByteArray> tracked;
        QList<QByteArray> deleted;
    };
    // None when git cannot list them.
    std::optional<PushPaths> pushPaths(const QString& root, const Domain::CancellationToken& token) const;
    // Whether git can pass the paths on to the programs it starts for the push, which take them as arguments.
    static bool fitsArguments(const PushPaths& paths);
    // "stash push" of exactly the listed paths, then the staged deletions put back into the index and the working
    // tree as HEAD has them (a file that appeared at such a path meanwhile is left as it is): the working tree ends
    // as the whole-tree push leaves it, and a file created while git runs is never removed. The first run that
    // failed is the result.
    GitResult pushListed(const QString& root, const QStringList& arguments, const PushPaths& paths,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verifyPush(const Domain::StashOperation& operation, const Domain::RepositorySnapshot& state,
        const std::optional<QString>& before, const std::optional<GitResult>& result,
        const QList<QByteArray>& untrackedBefore, const Domain::CancellationToken& token) const;
    // The untracked files git lists (not ignored ones), as paths relative to the root.
    QList<QByteArray> untrackedFiles(const QString& root, const Domain::CancellationToken& token) const;
    // The untracked files that were there before a push, are gone now and are not in the stash's untracked tree.
    QList<QByteArray> lostUntracked(const QString& root, const QString& stash, const QList<QByteArray>& before,
        const Domain::CancellationToken& token) const;
    // How a push ended, from the stash ref before and after git's run and git's result.
    static Domain::GitWriteResult judgePush(const Domain::StashOperation& operation,
        const Domain::RepositorySnapshot& state, const std::optional<QString>& before,
        const std::optional<QString>& after, const std::optional<GitResult>& result);
    // How an apply ended, from git's result or its failure, judged by the status read before it.
    Domain::GitWriteResult verifyApply(const Domain::StashEntry& entry, const Domain::RepositorySnapshot& state,
        const QByteArray& before, const std::optional<GitResult>& result, const std::exception_ptr& failure,
        std::exception_ptr& passOn, const Domain::CancellationToken& token) const;
    // verifyApply() with the status read back.
    Domain::GitWriteResult judgeApply(const Domain::StashEntry& entry, const Domain::RepositorySnapshot& state,
        const QByteArray& before, const QByteArray& after, const std::optional<GitResult>& result,
        const std::exception_ptr& failure, std::exception_ptr& passOn, const Domain::CancellationToken& token) const;
    // The porcelain v2 status of the working tree as git printed it, in the same command as a snapshot's status
    // (WorkingTreeStatus::read), however long. Throws GitCommandException when git fails.
    QByteArray status(const QString& root, const Domain::CancellationToken& token) const;
    // Whether the working tree already holds the stash's changes, its untracked files included.
    bool holds(const QString& id, const QString& root, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verifyDrop(const Domain::StashEntry& entry, const Domain::RepositorySnapshot& state,
        const std::optional<GitResult>& result, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    StashEntryResolver resolver_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
};

} // namespace Orvo::Infrastructure
