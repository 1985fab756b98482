#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/LatestRequest.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Ports/Workspace/ILiveRepositoryWorkspace.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Status/SnapshotChange.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <vector>

namespace Orvo::Application {

// Keeps the shown repository current: follows the workspace's live updates and hands each fresh snapshot that the
// workspace still holds to the apply function (the session's live-snapshot update), one at a time. Its status says
// whether the repository is watched or polled, or that automatic refresh failed. Used on the UI thread only.
//
// Each start begins a new observation and makes the one before stale; a stale observation that is still finishing
// neither applies nor shows anything.
class LiveRefresh final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live refresh belongs to the session.")
    // The live refresh status shown in the status bar next to the status line; empty while stopped.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using Apply = std::function<QCoro::Task<>(Snapshot, Domain::SnapshotChange, Domain::CancellationToken)>;

    static inline const QString retryingStatus = QStringLiteral("Live refresh failed · retrying");
    static inline const QString retryNotice
        = QStringLiteral("Changes could not be checked. Showing the last status; retrying automatically.");
    static inline const QString stoppedStatus = QStringLiteral("Live refresh stopped");
    static inline const QString stoppedNotice
        = QStringLiteral("Automatic refresh is unavailable. Choose Refresh to reconnect.");

    // Without a workspace nothing is ever observed.
    LiveRefresh(std::shared_ptr<ILiveRepositoryWorkspace> workspace, std::shared_ptr<StatusBarState> statusBar,
        Apply apply, QObject* parent = nullptr);
    ~LiveRefresh() override;
    LiveRefresh(const LiveRefresh&) = delete;
    LiveRefresh& operator=(const LiveRefresh&) = delete;

    const QString& status() const noexcept { return status_; }

    // Stops the current observation and, with a workspace, begins a new one.
    void start();
    // Cancels the current observation and clears the status.
    void stop();
    // Ends when every observation started so far has ended.
    QCoro::Task<> runningAsync() const;

signals:
    void statusChanged();

private:
    QCoro::Task<> observeAsync(LatestRequest::Scope scope, std::shared_ptr<AsyncCompletion> ended);
    void setStatus(const QString& text);
    void showWatching(bool polling);
    void showRetrying();

    std::shared_ptr<ILiveRepositoryWorkspace> workspace_;
    std::shared_ptr<StatusBarState> statusBar_;
    Apply apply_;
    LatestRequest latest_;
    std::vector<std::shared_ptr<AsyncCompletion>> running_;
    QString status_;
};

} // namespace Orvo::Application
