#pragma once

#include "Application/Coordination/Operation.h"
#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/ISyncWorkspace.h"
#include "Application/Sync/SyncOverview.h"
#include "Domain/Publish/PublishInput.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Sync/SyncBranchChoice.h"
#include "Domain/Sync/SyncTargetSelection.h"
#include "Domain/Views/Sync/ForcePushSummary.h"
#include "Domain/Views/Sync/PublishContext.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteActions.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class ConfirmedPublish;
class Repository;
class StatusBarState;

// Synchronisation of one open repository: which remote and upstream branch the current branch synchronises with
// (the target), the state of that target as the sync panel shows it (the overview, read again whenever a snapshot,
// a write or a refresh asks for it), the guards of fetch, pull, push, force push and the account choice, and the
// synchronisation writes through the repository's writer. It also serves the automatic fetch (the quiet fetch and
// fetched), the merge flow (the tracked state and a push to it), the remote settings (a fetch of one named remote)
// and the publish dialog (its context and the confirmed publish).
//
// Made by the Repository root for its whole life; a new root brings a new model with an empty target. The times of
// the last fetches are kept for that life only. UI thread only.
class RemotesModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isReading READ isReading NOTIFY isReadingChanged FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* loader READ overviewLoader CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // "Repository changed. Refresh to read the current sync target."
    static const QString& changedMessage();
    // "Reading sync information canceled. Press F5 to retry."
    static const QString& canceledMessage();
    // "Sync information could not be read. Check the remote configuration and refresh."
    static const QString& failedMessage();

    // Without a workspace nothing is read or fetched quietly.
    RemotesModel(Repository& repository, std::shared_ptr<ISyncWorkspace> workspace,
        std::shared_ptr<StatusBarState> statusBar, QObject* parent = nullptr);
    ~RemotesModel() override;

    // The current overview; equal overviews are never raised twice.
    const SyncOverview& overview() const noexcept { return overview_; }
    Loader<SyncOverview>& loader() noexcept { return loader_; }
    LoaderBase* overviewLoader() noexcept { return &loader_; }
    const Domain::SyncTargetSelection& target() const noexcept { return target_; }
    const Domain::SyncBranchChoice& branchChoice() const noexcept { return branchChoice_; }
    // The last applied snapshot asked for the overview to be read again.
    bool readScheduled() const noexcept { return readScheduled_; }
    Repository& repository() noexcept { return repository_; }
    // The busy guard the confirmed publish runs under.
    Operation& publishing() noexcept { return publishing_; }

    bool isReading() const noexcept { return loader_.isBusy(); }
    bool canChooseTarget() const noexcept;
    bool canReread() const noexcept { return canChooseTarget() && !isReading(); }
    bool canSynchronize() const;
    bool canPull() const;
    bool canPush() const;
    bool canForcePush() const;
    bool canSaveAccount() const;
    bool canFetchQuietly() const;
    // The force-push banner for the current state and snapshot.
    Domain::ForcePushSummary forcePush() const;
    // What the publish cards show for the current snapshot; the empty context without one.
    Domain::PublishContext publishContext() const;
    // When a fetch of the remote was last recorded by this model.
    std::optional<QDateTime> lastFetchOf(const QString& remoteName) const;
    // Why the last fetch or pull did not bring the remote's commits, the automatic ones included; empty once one
    // did, and for another target.
    const QString& fetchFailure() const noexcept { return fetchFailure_; }
    // What a fetch that did not succeed said, for the sync panel; its log, when given, becomes the details.
    void fetchFailed(const QString& message, const QString& details = {});

    // Chooses the remote (and, on the same remote, the upstream branch) and reads again.
    void choose(const QString& remoteName, std::optional<Domain::SyncBranch> branch);
    // Reads the overview of the current target; does nothing without a workspace, a target remote, or while the
    // repository writes.
    void begin();
    // Forgets target, branch choice and overview, and empties the status bar's synchronisation lines.
    void clear();

    // Writes the action for the state shown now; none when not allowed or nothing was read. A fetch or pull that
    // started records the fetch time.
    WriteTask synchronizeAsync(Domain::SyncAction action, bool allowed);
    // Pushes; a branch the remote does not have yet is published to the target remote with its upstream set.
    WriteTask pushAsync();
    // The automatic fetch, run as a read outside the writer; none when not allowed or when it did not run.
    WriteTask fetchQuietlyAsync(Domain::CancellationToken token);
    // Fetches one named remote; its time is not recorded.
    WriteTask fetchRemoteAsync(QString remoteName);
    // The state of the current branch's configured upstream; none without one or when it cannot transfer.
    QCoro::Task<std::optional<Domain::RepositorySyncState>> readTrackedAsync();
    // Pushes to the upstream of the given state.
    WriteTask pushToAsync(Domain::RepositorySyncState state);
    // The publish the dialog confirmed, for the current branch; none without a snapshot or current branch.
    std::unique_ptr<ConfirmedPublish> confirmPublish(
        const Domain::PublishInput& input, std::optional<QString> accountId, std::optional<QString> ownerId);
    // Cancels the writer's running request.
    void cancelPublish();

signals:
    void isReadingChanged();
    void overviewChanged();
    // The target followed a snapshot (or was cleared); carries the branch choice kept.
    void targetFollowed(const Domain::SyncBranchChoice& choice);
    // The branch choice changed through a choice or a read.
    void choiceChanged(const Domain::SyncBranchChoice& choice);
    // A fetch of the remote the overview shows, or of another one, was recorded at that time.
    void fetched(const QDateTime& at);
    void fetchFailureChanged();

private:
    void setFetchFailure(const QString& message);
    // After a push: one the remote refused fetches quietly and reads the counts again.
    QCoro::Task<> afterPushAsync(std::optional<Domain::GitWriteResult> result);
    void applySnapshot(const Snapshot& snapshot);
    void followWriting();
    void startRead();
    void setOverview(SyncOverview overview);
    void recordFetch(const QString& remoteName);
    void invalidateRequery();
    std::optional<QString> selectedAccountId() const;
    QCoro::Task<std::optional<SyncOverview>> readOverviewAsync(
        Snapshot snapshot, QString remoteName, std::optional<QString> chosenRef, Domain::CancellationToken token);
    // The overview of the state read for an earlier snapshot, counted again for this one's head.
    QCoro::Task<std::optional<SyncOverview>> recountOverviewAsync(
        Snapshot snapshot, QString remoteName, Domain::RepositorySyncState state, Domain::CancellationToken token);

    Repository& repository_;
    std::shared_ptr<ISyncWorkspace> workspace_;
    std::shared_ptr<StatusBarState> statusBar_;
    Loader<SyncOverview> loader_;
    QHash<QString, QDateTime> lastFetches_;
    QString fetchFailure_;
    Domain::SyncTargetSelection target_;
    Domain::SyncBranchChoice branchChoice_;
    SyncOverview overview_;
    // The overview of the snapshot before a new head that moved nothing else the state depends on: the next read
    // counts its state again instead of reading it whole.
    std::optional<SyncOverview> recountFrom_;
    QMetaObject::Connection accountsConnection_;
    bool readScheduled_ = false;
    bool applying_ = false;
    Operation publishing_;
};

} // namespace Orvo::Application
