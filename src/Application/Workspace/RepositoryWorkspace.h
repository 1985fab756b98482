#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Ports/Git/IBranchReader.h"
#include "Application/Ports/Git/IFileDiffReader.h"
#include "Application/Ports/Git/IGitSyncReader.h"
#include "Application/Ports/Git/IGitSyncWriter.h"
#include "Application/Ports/Git/IGitWriter.h"
#include "Application/Ports/Git/IHistoryReader.h"
#include "Application/Ports/Git/IRepositoryReader.h"
#include "Application/Ports/Git/IStashReader.h"
#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Application/Ports/Workspace/IRepositoryWorkspace.h"
#include "Application/Workspace/DefectSink.h"
#include "Application/Workspace/LiveChangeStream.h"
#include "Application/Workspace/RepositoryOpener.h"
#include "Application/Workspace/RepositoryWriteService.h"
#include "Application/Workspace/SnapshotGuard.h"
#include "Application/Workspace/WatcherAttachment.h"
#include "Application/Workspace/WorkingDiffRead.h"
#include "Application/Workspace/WorkspaceState.h"

#include <QString>

#include <memory>

namespace Orvo::Application {

// The application's one door to git for the open repository. Opening, refreshing and closing go to the opener, live
// updates to the change stream, writes to the verified write service; every typed read goes through the snapshot
// guard (reads of the repository's history) or a working read (reads of working-tree files), so a read never starts
// while a write runs, at most two run at once, and a result that arrived after the repository moved on is none.
//
// Lives on the UI thread's event loop, as long as the composition root; its coroutines need it alive until they end.
class RepositoryWorkspace final : public IRepositoryWorkspace {
public:
    static inline const QString writingUnavailable = QStringLiteral("Writing is not available in this workspace.");

    // Only the repository reader is required (it also serves live refresh with its changed-paths reads when it
    // offers them); without a watcher no repository is watched, without a writer every write is rejected, and a read
    // whose reader is missing gives none. The synchronisation reader and writer are usually one object. The defect
    // sink receives the writer's unexpected failures; none does nothing with them.
    RepositoryWorkspace(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<IRepositoryWatcher> watcher,
        std::shared_ptr<IFileDiffReader> fileDiffReader, std::shared_ptr<IGitWriter> writer,
        std::shared_ptr<IHistoryReader> historyReader, std::shared_ptr<IGitSyncReader> syncReader,
        std::shared_ptr<IGitSyncWriter> syncWriter, std::shared_ptr<IBranchReader> branchReader,
        std::shared_ptr<IStashReader> stashReader, DefectSink defects = {});
    RepositoryWorkspace(const RepositoryWorkspace&) = delete;
    RepositoryWorkspace& operator=(const RepositoryWorkspace&) = delete;

    // The state the workspace's parts share: the open repository's slot and its guards.
    const std::shared_ptr<WorkspaceState>& state() const { return state_; }

    QCoro::Task<Snapshot> openAsync(QString folder, Domain::CancellationToken token) override;
    QCoro::Task<Snapshot> refreshAsync(Domain::CancellationToken token) override;
    QCoro::Task<> closeAsync() override;
    QCoro::AsyncGenerator<RepositoryUpdate> watchAsync(Domain::CancellationToken token) override;
    bool holds(const Snapshot& snapshot) const override;
    QCoro::Task<std::optional<Domain::FileDiff>> readDiffAsync(
        Domain::FileStatus file, bool staged, bool preview, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::ConflictText>> readConflictAsync(
        Domain::FileStatus file, Domain::CancellationToken token) override;
    // Waits until no quiet fetch runs, so that the two never overlap, then writes.
    QCoro::Task<Domain::GitWriteResult> writeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token) override;

    QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryAsync(
        Snapshot snapshot, Domain::HistoryQuery query, Domain::CancellationToken token) override;
    std::shared_ptr<IHistoryPages> openHistory(Snapshot snapshot, Domain::HistoryQuery query) override;
    QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryPagesAsync(
        Snapshot snapshot, std::shared_ptr<IHistoryPages> pages, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::CommitDetails>> readCommitAsync(
        Snapshot snapshot, QString id, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::FileDiff>> readCommitDiffAsync(Snapshot snapshot, Domain::CommitDetails details,
        Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::FileBlame>> readBlameAsync(Snapshot snapshot, std::optional<QString> revision,
        QString path, Domain::BlameOptions options, Domain::CancellationToken token,
        Domain::BlameFirstLines first = {}) override;
    // Fails with ObjectDisposedException after disposal.
    QCoro::Task<Domain::SavedFileVersion> saveFileAsync(Snapshot snapshot, QString revision, Domain::GitPath path,
        QString destination, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::UnkeptWork>> readUnkeptWorkAsync(
        Snapshot snapshot, QString revision, Domain::GitPath path, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QList<Domain::GitIdentity>>> readAuthorsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::RepositoryDetails>> readDetailsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override;

    QCoro::Task<std::optional<Domain::BranchSet>> readBranchesAsync(
        Snapshot snapshot, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QList<Domain::TagInfo>>> readTagsAsync(
        Snapshot snapshot, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QList<Domain::StashEntry>>> readStashesAsync(
        Snapshot snapshot, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<bool>> readContainsAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<int>> readDistanceAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QList<Domain::GitPath>>> readNotInIndexAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QList<Domain::GitPath>>> readIgnoredInTheWayAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::RewriteRange>> readRewriteAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<QString>> readRemoteUrlAsync(
        Snapshot snapshot, QString remote, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::MergePreview>> readMergePreviewAsync(
        Snapshot snapshot, QString into, QString from, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::RebasePreview>> readRebasePreviewAsync(
        Snapshot snapshot, QString onto, Domain::CancellationToken token) override;

    QCoro::Task<std::optional<Domain::RepositorySyncState>> recountSyncAsync(
        Snapshot snapshot, Domain::RepositorySyncState state, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::RepositorySyncState>> readSyncAsync(Snapshot snapshot, QString remoteName,
        std::optional<QString> upstream, Domain::CancellationToken token) override;
    QCoro::Task<std::optional<Domain::GitWriteResult>> fetchQuietlyAsync(Snapshot snapshot,
        Domain::RepositorySyncState sync, std::optional<QString> accountId, Domain::CancellationToken token) override;

    QCoro::Task<> disposeAsync() override;

private:
    std::shared_ptr<WorkspaceState> state_;
    std::shared_ptr<WatcherAttachment> attachment_;
    RepositoryOpener opener_;
    LiveChangeStream changes_;
    std::shared_ptr<IFileDiffReader> fileDiffReader_;
    std::unique_ptr<RepositoryWriteService> writes_;
    std::shared_ptr<IHistoryReader> historyReader_;
    SnapshotGuard guard_;
    std::shared_ptr<IBranchReader> branchReader_;
    std::shared_ptr<IStashReader> stashReader_;
    std::shared_ptr<IGitSyncReader> syncReader_;
    std::shared_ptr<IGitSyncWriter> syncWriter_;
    // The quiet fetches that reached git and have not ended, and the completion of the moment none runs (replaced
    // each time the first of a new overlapping run starts).
    int quietFetches_ = 0;
    std::shared_ptr<AsyncCompletion> quietFetchesEnded_;
    bool disposed_ = false;
};

} // namespace Orvo::Application
