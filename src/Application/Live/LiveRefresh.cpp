/*
 * Follows a workspace's stream of updates in a detached coroutine and turns each one into an
 * applied snapshot, a status text or a notice. start() takes a new scope from latest_ and runs
 * observeAsync under it, while stop() and the destructor cancel that scope. After each suspension
 * the coroutine checks that the object still exists and that its scope is current before it
 * touches members. Every observation ends by completing its entry in running_, which
 * runningAsync() waits for.
 */
#include "Application/Live/LiveRefresh.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/SessionText.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;

LiveRefresh::LiveRefresh(std::shared_ptr<ILiveRepositoryWorkspace> workspace, std::shared_ptr<StatusBarState> statusBar,
    Apply apply, QObject* parent)
    : QObject(parent)
    , workspace_(std::move(workspace))
    , statusBar_(std::move(statusBar))
    , apply_(std::move(apply))
{
}

LiveRefresh::~LiveRefresh()
{
    // An observation still waiting for its next update sees its token cancelled and ends without touching this
    // object.
    latest_.cancel();
}

void LiveRefresh::start()
{
    stop();
    if (!workspace_)
        return;
    // Ended observations are dropped only here, so the list stays short over many restarts; those
    // still winding down are kept for runningAsync().
    std::erase_if(running_, [](const std::shared_ptr<AsyncCompletion>& ended) { return ended->isCompleted(); });
    auto ended = AsyncCompletion::create();
    running_.push_back(ended);
    observeAsync(latest_.begin(), std::move(ended));
}

void LiveRefresh::stop()
{
    latest_.cancel();
    setStatus(QString());
}

QCoro::Task<> LiveRefresh::runningAsync() const
{
    // A copy, because start() may erase from and add to running_ while this coroutine is
    // suspended, which would invalidate the loop's iterators.
    const std::vector<std::shared_ptr<AsyncCompletion>> running = running_;
    for (const std::shared_ptr<AsyncCompletion>& ended : running)
        co_await ended->waitAsync();
}

QCoro::Task<> LiveRefresh::observeAsync(LatestRequest::Scope scope, std::shared_ptr<AsyncCompletion> ended)
{
    // Members may be reached only after self has been checked: the object can be destroyed during
    // any co_await below.
    const QPointer<LiveRefresh> self(this);
    // The workspace and the apply function stay with the observation, whatever happens to this object meanwhile.
    const std::shared_ptr<ILiveRepositoryWorkspace> workspace = workspace_;
    const Apply apply = apply_;
    std::exception_ptr failure;
    try {
        setStatus(Domain::LiveRefreshText::watching(false));
        QCoro::AsyncGenerator<RepositoryUpdate> updates = workspace->watchAsync(scope.token());
        auto update = co_await updates.begin();
        while (update != updates.end()) {
            if (!self || !scope.isCurrent())
                break;
            const RepositoryUpdate next = *update;
            // An update without a snapshot reports a failed check. The loop goes on, so the stream
            // itself brings the next attempt.
            if (!next.snapshot) {
                showRetrying();
            } else if (workspace->holds(next.snapshot)) {
                // The next update is requested only after this has ended, so snapshots are never
                // applied side by side. An exception from it ends the whole observation.
                co_await apply(next.snapshot, next.change, scope.token());
                if (!self || !scope.isCurrent())
                    break;
                showWatching(next.isPolling);
            }
            co_await ++update;
        }
    } catch (const Domain::OperationCanceledException&) {
        // Stopped, or superseded by a newer start.
    } catch (...) {
        failure = std::current_exception();
    }
    // A stale observation keeps its failure to itself, since the status now belongs to a newer
    // start or to stop().
    if (failure && self && scope.isCurrent()) {
        setStatus(stoppedStatus);
        if (statusBar_)
            statusBar_->setNotice(stoppedNotice);
    }
    // Reached on every path, even when the object is gone; otherwise runningAsync() would wait for
    // ever.
    scope.dispose();
    ended->complete();
}

void LiveRefresh::setStatus(const QString& text)
{
    if (status_ == text)
        return;
    status_ = text;
    emit statusChanged();
}

void LiveRefresh::showWatching(bool polling)
{
    setStatus(Domain::LiveRefreshText::watching(polling));
    // Only the retry notice is taken back; a notice that something else has set since then stays.
    if (statusBar_ && statusBar_->notice() == retryNotice)
        statusBar_->setNotice(QString());
}

void LiveRefresh::showRetrying()
{
    setStatus(retryingStatus);
    if (statusBar_)
        statusBar_->setNotice(retryNotice);
}

} // namespace Orvo::Application
