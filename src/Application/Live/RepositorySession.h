#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/LatestRequest.h"
#include "Application/Coordination/Requery.h"
#include "Application/Live/LiveRefresh.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryServices.h"
#include "Application/Ports/Storage/ILastRepositoryStore.h"
#include "Domain/Status/SnapshotChange.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Application {

// Holds the one repository the application shows: opens a folder, refreshes it, closes it, restores the one open
// when the application last ran, and publishes every new snapshot to the current repository root, its status model
// and the status bar. Every open and close replaces the root, so each per-repository model starts fresh. Opening,
// refreshing and closing share one latest request: a newer one makes an older one stale, and a stale result shows
// nothing. Live refresh runs while a repository is shown and no write runs. UI thread only.
class RepositorySession final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session belongs to the workbench.")
    // The folder being shown or opened; empty when nothing is open.
    Q_PROPERTY(QString path READ pathText NOTIFY pathChanged FINAL)
    // The shown repository; never null (an empty one when nothing is open).
    Q_PROPERTY(Orvo::Application::Repository* current READ currentObject NOTIFY currentChanged FINAL)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY canRefreshChanged FINAL)
    // The live refresh of the current repository (its state text in the status bar).
    Q_PROPERTY(Orvo::Application::LiveRefresh* watcher READ watcherObject CONSTANT FINAL)
    Q_PROPERTY(bool canClose READ canClose NOTIFY canCloseChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using Present = std::function<void(Repository&)>;
    using RecordOpened = std::function<QCoro::Task<>(Snapshot, Domain::CancellationToken)>;

    static inline const QString openingText = QStringLiteral("Opening repository…");
    static inline const QString refreshingText = QStringLiteral("Refreshing repository…");
    static inline const QString refreshCanceledText = QStringLiteral("Refresh canceled · showing the previous status");
    static inline const QString openingCanceledText = QStringLiteral("Opening canceled · choose Refresh to retry");
    static inline const QString refreshFailedText = QStringLiteral("Refresh failed · showing the previous status");
    static inline const QString openFailedText = QStringLiteral("Repository could not be opened");
    static inline const QString closedText = QStringLiteral("Repository closed");
    static inline const QString notRememberedNotice
        = QStringLiteral("Repository opened, but its location could not be remembered.");
    static inline const QString notListedNotice
        = QStringLiteral("Repository opened, but the repository list could not be updated.");
    static inline const QString notClearedNotice
        = QStringLiteral("Repository closed, but the saved location could not be cleared.");
    static inline const QString notRestoredNotice
        = QStringLiteral("The last repository could not be restored. Open a folder to continue.");

    // Registers with the application's cancel registry (a Cancel interrupts a running open or refresh) and presents
    // the empty repository. Without a store nothing is remembered.
    RepositorySession(RepositoryServices services, std::shared_ptr<ILastRepositoryStore> lastRepository,
        Present present, CancelRegistry& applicationCancel, QObject* parent = nullptr);
    ~RepositorySession() override;
    RepositorySession(const RepositorySession&) = delete;
    RepositorySession& operator=(const RepositorySession&) = delete;

    const std::optional<QString>& path() const noexcept { return path_; }
    QString pathText() const { return path_.value_or(QString()); }
    Repository& current() const noexcept { return *current_; }
    Repository* currentObject() const noexcept { return current_.get(); }
    // A folder is set and the repository is neither reading nor writing.
    bool canRefresh() const noexcept;
    // A folder is set and the repository is not writing.
    bool canClose() const noexcept;
    LiveRefresh& watcher() noexcept { return watcher_; }
    LiveRefresh* watcherObject() noexcept { return &watcher_; }
    // The shell's commands that outlive one repository; re-evaluated after every pass of the current repository's
    // re-query and after every replacement of the repository.
    Requery& requery() noexcept { return requery_; }
    // Called after an open was remembered; the repository list records the opened repository through it.
    void setRecordOpened(RecordOpened recordOpened);

    // Opens the folder, or reads the open repository again. Does nothing without a workspace or while a write runs.
    QCoro::Task<> loadAsync(QString folder, bool refresh, Domain::CancellationToken token = {});
    // Reads the shown folder again (opens it when its open never showed a snapshot); nothing without a folder.
    QCoro::Task<> refreshAsync();
    // Opens the folder remembered from the last run, unless another open, refresh or close began meanwhile.
    QCoro::Task<> restoreAsync(Domain::CancellationToken token);
    // Closes the shown repository and forgets it as the last one. Does nothing while a write runs.
    QCoro::Task<> closeRepositoryAsync();
    // Ends the session's life: live refresh stops, every open or refresh is cancelled, the repository is retired.
    void stop();
    // Stops, waits for live refresh to end, then disposes the workspace.
    QCoro::Task<> disposeAsync();
    // Makes the snapshot the current repository's and puts its status line in the status bar (a live one only when
    // the line changed).
    void publish(const Snapshot& snapshot, bool live);
    // Shows a snapshot read after a change or a write, as an update of the shown lists.
    QCoro::Task<> applyLiveAsync(
        Snapshot snapshot, Domain::CancellationToken token, std::optional<Domain::SnapshotChange> change);

signals:
    // The repository was closed by closeRepositoryAsync.
    void closed();
    void pathChanged();
    void currentChanged();
    void canRefreshChanged();
    void canCloseChanged();

private:
    LatestRequest::Scope begin(Domain::CancellationToken token = {});
    void follow(Repository& repository);
    void unfollow();
    void replaceRepository();
    std::shared_ptr<Repository> makeRepository();
    void setPath(std::optional<QString> path);
    void notifyDerived();
    std::function<void()> publisher(Snapshot snapshot, const Repository* shown, bool live);
    QCoro::Task<> recordOpenAsync(Snapshot snapshot, const LatestRequest::Scope& scope);

    RepositoryServices services_;
    std::shared_ptr<ILastRepositoryStore> lastRepository_;
    Present present_;
    LatestRequest latest_;
    // Counts the opens, refreshes and closes begun, so a restore sees whether one began while it read.
    qint64 begun_ = 0;
    // The counter of the last open or refresh that ended in a failure (not a cancellation) while it was the latest.
    qint64 failedLoad_ = -1;
    // The folder the last repository's store is known to hold (read by the restore, or saved since): an open of that
    // folder does not write it again. None while unknown.
    std::optional<QString> storedRoot_;
    // Completed once the last close has cleared the remembered location (or given up); disposal waits for it, so a
    // close just before the window goes is not undone at the next start.
    std::shared_ptr<AsyncCompletion> forgetting_;
    std::optional<QString> path_;
    std::optional<QString> lastStatusLine_;
    RecordOpened recordOpened_;
    Requery requery_;
    LiveRefresh watcher_;
    std::shared_ptr<Repository> current_;
    std::vector<QMetaObject::Connection> following_;
    CancelRegistry::Registration cancelRegistration_;
    bool canRefresh_ = false;
    bool canClose_ = false;
};

} // namespace Orvo::Application
