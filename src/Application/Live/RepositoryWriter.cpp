/*
 * Carries a write request of one repository from admission to its published outcome. runBuiltAsync
 * makes a request from the current snapshot and hands it to runAsync, which asks refusal, starts
 * the workspace write and waits for it. completeAsync then applies the snapshot the write left and
 * words the outcome; an exception on that path leads to showUndisplayed instead. The writer may be
 * destroyed or the repository retired during a wait, so this is checked before members are used
 * again.
 */
#include "Application/Live/RepositoryWriter.h"

#include "Application/Coordination/ProgressDelivery.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Views/WriteProgressText.h"
#include "Domain/Writes/ResolutionOutcome.h"
#include "Domain/Writes/SigningWrites.h"
#include "Domain/Writes/WriteNeeds.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<> appliedAtOnce(RepositoryWriter::Snapshot)
{
    co_return;
}

// A progress line on the UI thread: shown only while the writer still writes, then handed to the observer.
void showProgressLine(const QPointer<RepositoryWriter>& writer, StatusBarState& statusBar,
    const std::function<void(QString)>& observer, const QString& line)
{
    // Lines reach the UI thread through the dispatcher and can arrive late. One that arrives when
    // the writer is gone or idle is dropped, so it cannot replace the result already shown.
    if (!writer || !writer->isRunning())
        return;
    statusBar.setStatus(line);
    statusBar.setSyncOperationText(line);
    if (observer)
        observer(line);
}

} // namespace

RepositoryWriter::RepositoryWriter(std::shared_ptr<IRepositoryWorkspace> workspace,
    std::shared_ptr<StatusBarState> statusBar, Repository& repository, std::shared_ptr<IViewDispatcher> dispatcher,
    DefectSink defects, QObject* parent)
    : QObject(parent)
    , workspace_(std::move(workspace))
    , statusBar_(std::move(statusBar))
    , repository_(repository)
    , dispatcher_(std::move(dispatcher))
    , defects_(std::move(defects))
    , applySnapshot_(appliedAtOnce)
{
}

RepositoryWriter::~RepositoryWriter() = default;

void RepositoryWriter::setApplySnapshot(ApplySnapshot apply)
{
    // An empty function falls back to the one that does nothing, so applySnapshot_ can be called
    // in completeAsync without a check.
    applySnapshot_ = apply ? std::move(apply) : ApplySnapshot(appliedAtOnce);
}

std::optional<QString> RepositoryWriter::refusal(const Domain::GitWriteRequest& request) const
{
    // A request that needs nothing from the repository passes before the other checks, even while
    // a review is due or the status is being read.
    if (Domain::WriteNeeds::of(request) == Domain::WriteNeeds::nothing)
        return std::nullopt;
    // The order picks the message: a repository that both needs review and is being read gives the
    // review text.
    if (repository_.needsReview())
        return reviewRefusal;
    if (repository_.isReading())
        return readingRefusal;
    const Snapshot& snapshot = repository_.snapshot();
    if (!snapshot || !Domain::WriteNeeds::stateAllows(request, *snapshot))
        return stateRefusal;
    return std::nullopt;
}

void RepositoryWriter::cancel()
{
    latest_.cancel();
}

QCoro::Task<std::optional<Domain::GitWriteResult>> RepositoryWriter::runBuiltAsync(RequestBuilder build)
{
    // The shared pointer is copied, so this snapshot stays alive while the request is built,
    // whatever the repository shows meanwhile.
    const Snapshot snapshot = repository_.snapshot();
    if (!snapshot)
        co_return std::nullopt;
    std::optional<Domain::GitWriteRequest> request;
    try {
        request.emplace(build(snapshot));
    } catch (...) {
        // A request the feature could not build writes nothing; the fault is the program's.
        reportDefect(std::current_exception());
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Domain::GitWriteResult>> running = runAsync(std::move(*request));
    co_return co_await std::move(running);
}

void RepositoryWriter::reportDefect(std::exception_ptr failure) const
{
    if (!defects_)
        return;
    try {
        // Nothing may escape from here: runAsync calls this before it returns the repository to
        // idle, and an exception would skip those steps.
        defects_(std::move(failure));
    } catch (...) {
        // The sink only records; what it fails with changes nothing shown.
    }
}

QCoro::Task<std::optional<Domain::GitWriteResult>> RepositoryWriter::runAsync(
    Domain::GitWriteRequest request, std::function<void(QString)> progressObserver)
{
    // This case leaves the status line alone, since it may be showing the progress of the running
    // write; a refusal below does put its reason there.
    if (!workspace_ || repository_.isWriting())
        co_return std::nullopt;
    if (const std::optional<QString> refused = refusal(request)) {
        statusBar_->setStatus(*refused);
        co_return std::nullopt;
    }

    // Members may be touched after a wait only when this pointer is still set; locals such as the
    // request stay valid in the coroutine frame.
    const QPointer<RepositoryWriter> self(this);
    setRunning(request);
    const bool reportedInSync = Domain::WriteProgressText::reportsInSyncPanel(request);
    const bool sync = request.is<Domain::SyncRequest>();
    // Only these two kinds of request get a progress sink; for others the observer is never
    // called.
    if (sync || request.is<Domain::PublishRequest>())
        request.common().progress = progressSink(std::move(progressObserver));
    LatestRequest::Scope scope = latest_.begin();
    // The write starts first (the workspace admits it, or waits for what runs before it): git runs while the window
    // shows that it writes, and everything the window does on that runs before any git output is taken.
    QCoro::Task<Domain::GitWriteResult> writing = workspace_->writeAsync(request, scope.token());
    repository_.setIsWriting(true);

    std::optional<Domain::GitWriteResult> given;
    std::exception_ptr failure;
    try {
        // While a review is due the banner keeps its message, so a write that is still allowed
        // does not wipe the reason for the review.
        if (!repository_.needsReview())
            statusBar_->setErrorMessage(QString());
        // Clearing first also makes a repeated text count as new. After a commit with details "A"
        // and a fetch with "B", a second commit ending in "A" would otherwise equal the stored
        // text, and the bar would go on showing "B". A synchronisation leaves the write's details
        // in place, so they stay visible until it has its own.
        statusBar_->setSyncDetails(QString());
        if (!sync) {
            statusBar_->setSyncOperationText(QString());
            statusBar_->setWriteDetails(QString());
        }
        const QString progress = Domain::WriteProgressText::progress(request);
        statusBar_->setStatus(progress);
        if (reportedInSync)
            statusBar_->setSyncOperationText(progress);

        Domain::GitWriteResult result = co_await std::move(writing);
        if (!self)
            co_return std::nullopt;
        // The request is passed as a copy because the failure path below still needs it.
        given = co_await completeAsync(request, std::move(result), reportedInSync);
        if (!self)
            co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }

    // The write may have changed the repository although its outcome is lost, so the result is
    // dropped, a review is demanded and the last write is recorded without a result. For a retired
    // repository only the defect is reported.
    if (failure) {
        if (!self)
            co_return std::nullopt;
        given.reset();
        reportDefect(failure);
        if (!repository_.isRetired()) {
            repository_.setNeedsReview(true);
            showUndisplayed(request);
            setLastWrite(WriteOutcome { .request = request, .result = std::nullopt });
        }
    }

    // The repository leaves the writing state before runningChanged is raised, so its handlers
    // already find it not writing. A retired repository passes through here too.
    repository_.setIsWriting(false);
    setRunning(std::nullopt);
    scope.dispose();
    co_return given;
}

QCoro::Task<std::optional<Domain::GitWriteResult>> RepositoryWriter::completeAsync(
    Domain::GitWriteRequest request, Domain::GitWriteResult result, bool reportedInSync)
{
    if (repository_.isRetired())
        co_return std::nullopt;
    // The snapshot is applied before the outcome is worded and published, so handlers of
    // lastWriteChanged run after that step. Without a snapshot the outcome is shown directly.
    if (result.snapshot) {
        const QPointer<RepositoryWriter> self(this);
        co_await applySnapshot_(result.snapshot);
        if (!self || repository_.isRetired())
            co_return std::nullopt;
    }

    // Two optional rewordings in a row: the signing one starts from the resolution text when there
    // is one, else from the plain result.
    const std::optional<Domain::GitWriteResult> resolved = Domain::ResolutionOutcome::described(request, result);
    Domain::GitWriteResult worded = Domain::SigningWrites::described(request, resolved.value_or(result));
    if (worded.outcome == Domain::GitWriteOutcome::Uncertain)
        repository_.setNeedsReview(true);
    statusBar_->setStatus(worded.message);
    if (reportedInSync) {
        statusBar_->setSyncOperationText(worded.message);
        statusBar_->setSyncDetails(worded.details);
    }
    // A synchronisation reports in its own panel and never fills the error banner here. A request
    // of another kind that is reported in the panel fills both details; the write's come later, so
    // operationDetails shows those when they are not empty.
    if (!request.is<Domain::SyncRequest>()) {
        statusBar_->setWriteDetails(worded.details);
        if (worded.outcome == Domain::GitWriteOutcome::Rejected || worded.outcome == Domain::GitWriteOutcome::Uncertain)
            statusBar_->setErrorMessage(worded.message);
    }
    setLastWrite(WriteOutcome { .request = std::move(request), .result = worded });
    co_return worded;
}

void RepositoryWriter::showUndisplayed(const Domain::GitWriteRequest& request)
{
    if (request.is<Domain::SyncRequest>()) {
        statusBar_->setSyncOperationText(syncUndisplayed);
        statusBar_->setStatus(syncUndisplayed);
    } else {
        statusBar_->setErrorMessage(writeUndisplayed);
        statusBar_->setStatus(writeUndisplayed);
    }
}

void RepositoryWriter::setRunning(std::optional<Domain::GitWriteRequest> request)
{
    // Idle to writing and back: a change every time but from idle to idle.
    if (!running_ && !request)
        return;
    running_ = std::move(request);
    emit runningChanged();
}

void RepositoryWriter::setLastWrite(WriteOutcome outcome)
{
    // An outcome equal to the stored one raises no signal.
    if (lastWrite_ == outcome)
        return;
    lastWrite_ = std::move(outcome);
    emit lastWriteChanged();
}

std::shared_ptr<Domain::IWriteProgress> RepositoryWriter::progressSink(std::function<void(QString)> observer)
{
    const QPointer<RepositoryWriter> self(this);
    return std::make_shared<ProgressDelivery::WriteProgressSink>(ProgressDelivery::Delivery<QString>(
        [self, dispatcher = dispatcher_, statusBar = statusBar_, observer = std::move(observer)](QString line) {
            return dispatcher->invokeAsync([self, statusBar, observer, line = std::move(line)] {
                showProgressLine(self, *statusBar, observer, line);
            });
        }));
}

} // namespace Orvo::Application
