#pragma once

#include "Application/Coordination/LatestRequest.h"
#include "Application/Live/WriteOutcome.h"
#include "Application/Ports/Threading/IViewDispatcher.h"
#include "Application/Ports/Workspace/IRepositoryWorkspace.h"
#include "Application/Workspace/DefectSink.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;
class StatusBarState;

// Every write of one open repository goes through here, one at a time: it decides whether the write may start,
// marks the repository as writing, shows the progress, runs the write through the workspace (which runs, verifies
// and re-reads), applies the final snapshot through the session, words the outcome for the status bar, marks the
// repository as needing review when the outcome is uncertain or could not be shown, and publishes the last write.
// A request made while a write runs is dropped, not queued. UI thread only; the write itself runs on the thread
// pool inside the workspace.
class RepositoryWriter final : public QObject {
    Q_OBJECT
    // A write runs.
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using RequestBuilder = std::function<Domain::GitWriteRequest(const Snapshot&)>;
    using ApplySnapshot = std::function<QCoro::Task<>(Snapshot)>;

    static inline const QString reviewRefusal = QStringLiteral(
        "The last operation's outcome is not verified. Refresh (F5) and review the repository before changing it.");
    static inline const QString readingRefusal
        = QStringLiteral("The repository is still being read. Try again once its status is shown.");
    static inline const QString stateRefusal = QStringLiteral(
        "This operation is unavailable for the current repository state. Review the repository warning and pending "
        "merge.");
    static inline const QString syncUndisplayed = QStringLiteral(
        "The synchronization result could not be displayed. Review the local and remote branch before retrying.");
    static inline const QString writeUndisplayed = QStringLiteral(
        "The operation outcome could not be displayed. Refresh and review HEAD and staged content before trying "
        "again.");

    // Without a workspace every write does nothing. The repository owns the writer and outlives it.
    RepositoryWriter(std::shared_ptr<IRepositoryWorkspace> workspace, std::shared_ptr<StatusBarState> statusBar,
        Repository& repository, std::shared_ptr<IViewDispatcher> dispatcher, DefectSink defects,
        QObject* parent = nullptr);
    ~RepositoryWriter() override;

    // Runs one write. None when it did not start (no workspace, a write running, or refused: the refusal is then in
    // the status line) or when its outcome could not be shown. The observer receives the progress lines of a
    // synchronisation or publish request on the UI thread, after the status bar shows them. The writer may be
    // destroyed while the write runs; the write then ends without touching anything.
    QCoro::Task<std::optional<Domain::GitWriteResult>> runAsync(
        Domain::GitWriteRequest request, std::function<void(QString)> progressObserver = {});
    // Builds the request from the snapshot current now and runs it; without a snapshot gives none and builds
    // nothing.
    QCoro::Task<std::optional<Domain::GitWriteResult>> runBuiltAsync(RequestBuilder build);

    // Why the write may not start now; none when it may.
    std::optional<QString> refusal(const Domain::GitWriteRequest& request) const;
    // Cancels the running write's token; the write service decides what that means for the repository.
    void cancel();

    bool isRunning() const noexcept { return running_.has_value(); }
    // The request being written; none when idle.
    const std::optional<Domain::GitWriteRequest>& running() const noexcept { return running_; }
    // The last write that reached an end.
    const std::optional<WriteOutcome>& lastWrite() const noexcept { return lastWrite_; }

    // How the snapshot a write left becomes the shown one; the session sets it. Until then it does nothing.
    void setApplySnapshot(ApplySnapshot apply);

signals:
    void runningChanged();
    void lastWriteChanged();

private:
    void reportDefect(std::exception_ptr failure) const;
    QCoro::Task<std::optional<Domain::GitWriteResult>> completeAsync(
        Domain::GitWriteRequest request, Domain::GitWriteResult result, bool reportedInSync);
    void setRunning(std::optional<Domain::GitWriteRequest> request);
    void setLastWrite(WriteOutcome outcome);
    void showUndisplayed(const Domain::GitWriteRequest& request);
    // The status bar's progress sink of one write.
    std::shared_ptr<Domain::IWriteProgress> progressSink(std::function<void(QString)> observer);

    std::shared_ptr<IRepositoryWorkspace> workspace_;
    std::shared_ptr<StatusBarState> statusBar_;
    Repository& repository_;
    std::shared_ptr<IViewDispatcher> dispatcher_;
    DefectSink defects_;
    LatestRequest latest_;
    ApplySnapshot applySnapshot_;
    std::optional<Domain::GitWriteRequest> running_;
    std::optional<WriteOutcome> lastWrite_;
};

} // namespace Orvo::Application
