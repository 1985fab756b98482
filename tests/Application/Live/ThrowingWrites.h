/*
 * Stands in for a workspace wherever the interface is accepted, so a caller can open, read and
 * watch a real repository and still meet an exception when it writes. Apart from writeAsync, the
 * methods hand their arguments to the wrapped workspace and return its task, generator or answer
 * as it is, without awaiting it. Results, empty optionals and cancellation therefore reach the
 * caller just as the wrapped workspace produces them. The wrapper's only state is the pointer to
 * that workspace, set at construction.
 */
#pragma once

// The real workspace with one fault: its writeAsync throws before anything is written, as no sound workspace does.
// Every other call goes to the real workspace.

#include "Application/Ports/Workspace/IRepositoryWorkspace.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace Orvo::Tests {

// A new pure virtual method in the interface makes this class abstract until it is forwarded here.
// A new virtual method with a default body would compile without that, but would run the default
// instead of the real workspace's version.
class ThrowingWrites final : public Application::IRepositoryWorkspace {
public:
    // The pointer must not be null, as the forwarding methods dereference it without a check.
    explicit ThrowingWrites(std::shared_ptr<Application::IRepositoryWorkspace> real)
        : real_(std::move(real))
    {
    }

    // The parameters are unnamed because the request is never looked at: whatever is asked for,
    // the outcome is the same.
    QCoro::Task<Domain::GitWriteResult> writeAsync(Domain::GitWriteRequest, Domain::CancellationToken) override
    {
        throw std::logic_error("the workspace broke");
        // Never reached, but it makes this function a coroutine. The exception is therefore stored
        // in the returned task and rethrown to whoever awaits it; without this line it would leave
        // the call itself, before any task existed.
        co_return {};
    }

    // The snapshot comes from the wrapped workspace, so it can be passed back to the other methods
    // here, which hand it to the same object.
    QCoro::Task<Snapshot> openAsync(QString folder, Domain::CancellationToken token) override
    {
        return real_->openAsync(std::move(folder), std::move(token));
    }
    QCoro::Task<Snapshot> refreshAsync(Domain::CancellationToken token) override
    {
        return real_->refreshAsync(std::move(token));
    }
    QCoro::Task<> closeAsync() override { return real_->closeAsync(); }
    // Updates come from the wrapped workspace alone. A write made through this class changes
    // nothing in the repository, so it gives the stream nothing to report.
    QCoro::AsyncGenerator<Application::RepositoryUpdate> watchAsync(Domain::CancellationToken token) override
    {
        return real_->watchAsync(std::move(token));
    }
    // Snapshots are issued by the wrapped workspace, so only that object can say whether it still
    // holds one.
    bool holds(const Snapshot& snapshot) const override { return real_->holds(snapshot); }
    // The parameters are taken by value and used once, so they are moved on. The overridden
    // signature also takes them by value, so the wrapped call gets objects of its own and nothing
    // refers to this function's locals after it returns.
    QCoro::Task<std::optional<Domain::FileDiff>> readDiffAsync(
        Domain::FileStatus file, bool staged, bool preview, Domain::CancellationToken token) override
    {
        return real_->readDiffAsync(std::move(file), staged, preview, std::move(token));
    }
    QCoro::Task<std::optional<Domain::ConflictText>> readConflictAsync(
        Domain::FileStatus file, Domain::CancellationToken token) override
    {
        return real_->readConflictAsync(std::move(file), std::move(token));
    }

    QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryAsync(
        Snapshot snapshot, Domain::HistoryQuery query, Domain::CancellationToken token) override
    {
        return real_->readHistoryAsync(std::move(snapshot), std::move(query), std::move(token));
    }
    QCoro::Task<std::optional<Domain::CommitDetails>> readCommitAsync(
        Snapshot snapshot, QString id, Domain::CancellationToken token) override
    {
        return real_->readCommitAsync(std::move(snapshot), std::move(id), std::move(token));
    }
    QCoro::Task<std::optional<Domain::FileDiff>> readCommitDiffAsync(Snapshot snapshot, Domain::CommitDetails details,
        Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token) override
    {
        return real_->readCommitDiffAsync(
            std::move(snapshot), std::move(details), std::move(file), preview, std::move(token));
    }
    // An empty revision is passed on as empty, not replaced by a default, so its meaning is left
    // to the wrapped workspace.
    QCoro::Task<std::optional<Domain::FileBlame>> readBlameAsync(Snapshot snapshot, std::optional<QString> revision,
        QString path, Domain::BlameOptions options, Domain::CancellationToken token,
        Domain::BlameFirstLines first) override
    {
        return real_->readBlameAsync(std::move(snapshot), std::move(revision), std::move(path), std::move(options),
            std::move(token), std::move(first));
    }
    // Not affected by the fault: saving a version of a file has its own method and does not pass
    // through writeAsync here. Revision and destination are both QString, so swapping them would
    // still compile.
    QCoro::Task<Domain::SavedFileVersion> saveFileAsync(Snapshot snapshot, QString revision, Domain::GitPath path,
        QString destination, Domain::CancellationToken token) override
    {
        return real_->saveFileAsync(
            std::move(snapshot), std::move(revision), std::move(path), std::move(destination), std::move(token));
    }
    QCoro::Task<std::optional<Domain::UnkeptWork>> readUnkeptWorkAsync(
        Snapshot snapshot, QString revision, Domain::GitPath path, Domain::CancellationToken token) override
    {
        return real_->readUnkeptWorkAsync(std::move(snapshot), std::move(revision), std::move(path), std::move(token));
    }
    QCoro::Task<std::optional<QList<Domain::GitIdentity>>> readAuthorsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readAuthorsAsync(std::move(snapshot), std::move(token));
    }
    QCoro::Task<std::optional<Domain::RepositoryDetails>> readDetailsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readDetailsAsync(std::move(snapshot), std::move(token));
    }

    QCoro::Task<std::optional<Domain::BranchSet>> readBranchesAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readBranchesAsync(std::move(snapshot), std::move(token));
    }
    // Tags can still be listed while creating or deleting one through writeAsync throws, so a
    // caller can hold a loaded list when its write fails.
    QCoro::Task<std::optional<QList<Domain::TagInfo>>> readTagsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readTagsAsync(std::move(snapshot), std::move(token));
    }
    QCoro::Task<std::optional<QList<Domain::StashEntry>>> readStashesAsync(
        Snapshot snapshot, Domain::CancellationToken token) override
    {
        return real_->readStashesAsync(std::move(snapshot), std::move(token));
    }
    // The optional is returned whole, because an empty answer is not the same as false.
    QCoro::Task<std::optional<bool>> readContainsAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override
    {
        return real_->readContainsAsync(std::move(snapshot), std::move(commit), std::move(token));
    }
    // Likewise, a distance of 0 is a value and differs from an empty result.
    QCoro::Task<std::optional<int>> readDistanceAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override
    {
        return real_->readDistanceAsync(std::move(snapshot), std::move(commit), std::move(token));
    }
    QCoro::Task<std::optional<QList<Domain::GitPath>>> readNotInIndexAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override
    {
        return real_->readNotInIndexAsync(std::move(snapshot), std::move(commit), std::move(token));
    }
    QCoro::Task<std::optional<QList<Domain::GitPath>>> readIgnoredInTheWayAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override
    {
        return real_->readIgnoredInTheWayAsync(std::move(snapshot), std::move(commit), std::move(token));
    }
    QCoro::Task<std::optional<Domain::RewriteRange>> readRewriteAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override
    {
        return real_->readRewriteAsync(std::move(snapshot), std::move(commit), std::move(token));
    }
    QCoro::Task<std::optional<QString>> readRemoteUrlAsync(
        Snapshot snapshot, QString remote, Domain::CancellationToken token) override
    {
        return real_->readRemoteUrlAsync(std::move(snapshot), std::move(remote), std::move(token));
    }
    // Both names are QString, so the compiler would not notice if into and from changed places;
    // the order here has to match the interface.
    QCoro::Task<std::optional<Domain::MergePreview>> readMergePreviewAsync(
        Snapshot snapshot, QString into, QString from, Domain::CancellationToken token) override
    {
        return real_->readMergePreviewAsync(std::move(snapshot), std::move(into), std::move(from), std::move(token));
    }
    QCoro::Task<std::optional<Domain::RebasePreview>> readRebasePreviewAsync(
        Snapshot snapshot, QString onto, Domain::CancellationToken token) override
    {
        return real_->readRebasePreviewAsync(std::move(snapshot), std::move(onto), std::move(token));
    }

    QCoro::Task<std::optional<Domain::RepositorySyncState>> readSyncAsync(Snapshot snapshot, QString remoteName,
        std::optional<QString> upstream, Domain::CancellationToken token) override
    {
        return real_->readSyncAsync(std::move(snapshot), std::move(remoteName), std::move(upstream), std::move(token));
    }
    QCoro::Task<std::optional<Domain::RepositorySyncState>> recountSyncAsync(
        Snapshot snapshot, Domain::RepositorySyncState state, Domain::CancellationToken token) override
    {
        return real_->recountSyncAsync(std::move(snapshot), std::move(state), std::move(token));
    }
    // This also yields a GitWriteResult but is forwarded, so a quiet fetch can succeed while
    // writeAsync throws. If the wrapped workspace calls its own writeAsync, it reaches its own
    // version and not the override above, since it knows nothing of this wrapper.
    QCoro::Task<std::optional<Domain::GitWriteResult>> fetchQuietlyAsync(Snapshot snapshot,
        Domain::RepositorySyncState sync, std::optional<QString> accountId, Domain::CancellationToken token) override
    {
        return real_->fetchQuietlyAsync(std::move(snapshot), std::move(sync), std::move(accountId), std::move(token));
    }

    // Disposes the shared workspace itself, so anyone else holding the same pointer is affected
    // too.
    QCoro::Task<> disposeAsync() override { return real_->disposeAsync(); }

private:
    // Shared, so a test can keep its own pointer to the same workspace. The forwarding methods do
    // not put this pointer into the tasks they return, so while it is the last reference, the
    // wrapper has to outlive those tasks.
    std::shared_ptr<Application::IRepositoryWorkspace> real_;
};

} // namespace Orvo::Tests
