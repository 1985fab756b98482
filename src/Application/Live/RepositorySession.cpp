/*
 * Runs opens, refreshes, closes and the restore at start as coroutines that share one latest
 * request and one counter of operations begun. A load starts the workspace read, hands the
 * snapshot to the status model together with a callback, and that callback publishes it to the
 * current repository and the status bar. Snapshots from live refresh and from writes take the same
 * path through applyLiveAsync. After a suspension the session may be gone or a newer operation may
 * have begun, so the coroutines test a guarded pointer, the scope or the counter before they show
 * a result.
 */
#include "Application/Live/RepositorySession.h"

#include "Application/Live/StatusBarState.h"
#include "Application/Live/StatusModel.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Presentation/Text/SessionText.h"
#include "Domain/Presentation/Text/StatusText.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::SnapshotChange;

namespace {

// A repository root may be the receiver of the signal that led to its replacement: it goes with the next turn of
// the event loop.
void deleteLaterRepository(Repository* repository)
{
    repository->deleteLater();
}

} // namespace

// recordOpened_ begins as a coroutine that finishes at once, so recordOpenAsync can await it
// without testing for an empty function.
RepositorySession::RepositorySession(RepositoryServices services, std::shared_ptr<ILastRepositoryStore> lastRepository,
    Present present, CancelRegistry& applicationCancel, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , lastRepository_(std::move(lastRepository))
    , present_(std::move(present))
    , recordOpened_([](Snapshot, CancellationToken) -> QCoro::Task<> { co_return; })
    , watcher_(services_.workspace, services_.statusBar,
          [this](Snapshot snapshot, SnapshotChange change, CancellationToken token) {
              return applyLiveAsync(std::move(snapshot), std::move(token), std::move(change));
          })
{
    // A Cancel stops a running open or refresh without making it stale, so its cancellation is reported.
    cancelRegistration_ = applicationCancel.registerCancel([] { return false; }, [this] { latest_.interrupt(); });
    std::shared_ptr<Repository> empty = makeRepository();
    follow(*empty);
    current_ = std::move(empty);
    if (present_)
        present_(*current_);
    notifyDerived();
}

RepositorySession::~RepositorySession()
{
    // Disconnecting comes before the cancel, so a repository signal raised by the cancellation no
    // longer reaches the handlers of a session being destroyed.
    unfollow();
    latest_.cancel();
}

bool RepositorySession::canRefresh() const noexcept
{
    return path_.has_value() && !current_->isReading() && !current_->isWriting();
}

bool RepositorySession::canClose() const noexcept
{
    return path_.has_value() && !current_->isWriting();
}

void RepositorySession::setRecordOpened(RecordOpened recordOpened)
{
    recordOpened_ = std::move(recordOpened);
}

LatestRequest::Scope RepositorySession::begin(CancellationToken token)
{
    // Both loadAsync and closeRepositoryAsync come through here, so begun_ also numbers the
    // operation: as long as it has not moved, nothing newer has begun.
    ++begun_;
    return latest_.begin(std::move(token));
}

std::shared_ptr<Repository> RepositorySession::makeRepository()
{
    // The repository gets no QObject parent, because the shared pointer owns it and a parent would
    // delete it a second time.
    return std::shared_ptr<Repository>(
        new Repository(services_, services_.workspace != nullptr), &deleteLaterRepository);
}

void RepositorySession::follow(Repository& repository)
{
    // The writer belongs to the repository, which is deleted later than it is released and can
    // outlive the session, hence the guarded pointer.
    const QPointer<RepositorySession> self(this);
    repository.writer().setApplySnapshot([self](Snapshot snapshot) -> QCoro::Task<> {
        if (self)
            co_await self->applyLiveAsync(std::move(snapshot), {}, std::nullopt);
    });
    following_.push_back(connect(&repository.requery(), &Requery::suggested, &requery_, &Requery::invalidate));
    // Live refresh pauses for the length of a write. The handler asks current_ and not the
    // repository passed to follow, since replaceRepository follows the new one before it becomes
    // current.
    following_.push_back(connect(&repository, &Repository::isWritingChanged, this, [this] {
        if (current_->isWriting())
            watcher_.stop();
        else if (!current_->isRetired() && current_->hasRepository())
            watcher_.start();
        notifyDerived();
    }));
    following_.push_back(connect(&repository, &Repository::isReadingChanged, this, &RepositorySession::notifyDerived));
}

void RepositorySession::unfollow()
{
    for (const QMetaObject::Connection& connection : following_)
        disconnect(connection);
    following_.clear();
}

void RepositorySession::replaceRepository()
{
    // The old repository is disconnected before its work is cancelled, so flags that drop during
    // the cancellation cannot restart live refresh here.
    unfollow();
    current_->cancelRegistry().cancelAll();
    std::shared_ptr<Repository> next = makeRepository();
    follow(*next);
    if (present_)
        present_(*next);
    // This may release the last reference to the old repository, but its deletion waits for the
    // event loop, so receivers of currentChanged can still let go of a live object.
    current_ = std::move(next);
    emit currentChanged();
    notifyDerived();
    // The status bar is shared by all repositories, so texts of the old one would otherwise stay
    // beside the new one. The status line is left to the callers, which set it after the
    // replacement.
    if (StatusBarState* statusBar = services_.statusBar.get()) {
        statusBar->setWriteDetails(QString());
        statusBar->setRepositoryWarning(QString());
        statusBar->setNotice(QString());
        statusBar->setErrorMessage(QString());
        statusBar->setSyncDetails(QString());
        statusBar->setSyncOperationText(QString());
    }
    requery_.invalidate();
}

void RepositorySession::setPath(std::optional<QString> path)
{
    if (path_ == path)
        return;
    path_ = std::move(path);
    emit pathChanged();
    notifyDerived();
}

void RepositorySession::notifyDerived()
{
    // Each new value is stored before its signal is raised, so a handler that leads back here
    // finds no difference and does not raise it again.
    if (const bool refresh = canRefresh(); refresh != canRefresh_) {
        canRefresh_ = refresh;
        emit canRefreshChanged();
    }
    if (const bool close = canClose(); close != canClose_) {
        canClose_ = close;
        emit canCloseChanged();
    }
}

QCoro::Task<> RepositorySession::loadAsync(QString folder, bool refresh, CancellationToken token)
{
    // A running write refuses the load, but a running read does not: the new load overtakes it
    // through begin.
    if (!services_.workspace || current_->isWriting())
        co_return;
    watcher_.stop();
    LatestRequest::Scope scope = begin(std::move(token));
    // The session can be destroyed while this coroutine is suspended. The guarded pointer reveals
    // that, and the copies of the workspace and status bar stay valid without it.
    const QPointer<RepositorySession> self(this);
    const std::shared_ptr<IRepositoryWorkspace> workspace = services_.workspace;
    const std::shared_ptr<StatusBarState> statusBar = services_.statusBar;

    // The read starts first: git runs while the window puts an opened repository in place of the one shown and
    // shows that it reads.
    QCoro::Task<Snapshot> reading
        = refresh ? workspace->refreshAsync(scope.token()) : workspace->openAsync(folder, scope.token());
    if (!refresh)
        replaceRepository();
    setPath(folder);
    current_->setIsReading(true);
    if (statusBar) {
        statusBar->setErrorMessage(QString());
        statusBar->setNotice(QString());
        statusBar->setStatus(refresh ? refreshingText : openingText);
    }
    // The root this load shows into; an open made it just now.
    const std::shared_ptr<Repository> repository = current_;

    bool cancelled = false;
    std::exception_ptr failure;
    try {
        const Snapshot snapshot = co_await std::move(reading);
        // A result the workspace dropped as stale counts as a cancellation.
        if (!snapshot || scope.token().isCancellationRequested() || !self)
            throw Domain::OperationCanceledException();
        // The first snapshot of a repository has no earlier lists to update, so it is shown in
        // full even when the caller asked for a refresh.
        const bool incremental = refresh && repository->hasRepository();
        std::function<void()> applied = publisher(snapshot, repository.get(), false);
        co_await repository->status().showAsync(
            snapshot, incremental, scope.token(), std::move(applied), SnapshotChange::everything());
        if (!self)
            throw Domain::OperationCanceledException();
        if (refresh) {
            if (statusBar)
                statusBar->setWriteDetails(QString());
            // Reached only when the refresh succeeded. A cancelled or failed one leaves
            // needsReview set, and writes stay refused.
            repository->completeRefresh();
        } else {
            co_await recordOpenAsync(snapshot, scope);
        }
    } catch (const Domain::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;

    if (scope.isLatest() && statusBar) {
        // The texts go by whether a snapshot is on screen, not by the refresh flag, so they
        // promise the previous status only when there is one.
        const bool shown = current_->hasRepository();
        if (cancelled) {
            statusBar->setStatus(shown ? refreshCanceledText : openingCanceledText);
        } else if (failure) {
            // As this load is still the latest, begun_ is still its own number, and restoreAsync
            // can recognise its failure by it.
            failedLoad_ = begun_;
            // Stays empty for failures that are not a RepositoryException; SessionText::error
            // takes that case too.
            std::optional<Domain::RepositoryError> kind;
            try {
                std::rethrow_exception(failure);
            } catch (const Domain::RepositoryException& error) {
                kind = error.kind();
            } catch (...) {
            }
            statusBar->setErrorMessage(Domain::SessionText::error(kind));
            statusBar->setStatus(shown ? refreshFailedText : openFailedText);
        }
    }
    // An overtaken load leaves the reading flag and live refresh to the newer operation, which may
    // be using the same repository. After a cancelled or failed refresh the earlier snapshot is
    // still shown, so live refresh resumes.
    if (scope.isLatest()) {
        current_->setIsReading(false);
        if (current_->hasRepository())
            watcher_.start();
    }
    scope.dispose();
}

// The scope is taken by reference, which holds because loadAsync owns it and awaits this coroutine
// to its end.
QCoro::Task<> RepositorySession::recordOpenAsync(Snapshot snapshot, const LatestRequest::Scope& scope)
{
    const QPointer<RepositorySession> self(this);
    const std::shared_ptr<ILastRepositoryStore> store = lastRepository_;
    const std::shared_ptr<StatusBarState> statusBar = services_.statusBar;
    bool remembered = true;
    try {
        // A named record, not a braced temporary in the await: this compiler destroys such a temporary twice.
        Domain::LastRepositorySettings settings { .lastRepository = snapshot->root };
        // The restored repository is the one the store holds already.
        if (store && storedRoot_ != snapshot->root) {
            // Cleared before the save and set again only after it succeeds. If the save fails, the
            // stored folder counts as unknown and the next open writes it again, even for the same
            // folder.
            storedRoot_.reset();
            co_await store->saveAsync(std::move(settings), scope.token());
            if (self)
                self->storedRoot_ = snapshot->root;
        }
    } catch (...) {
        // A cancelled save ends here as well. It does not end the open; the isCurrent test below
        // decides whether to go on to the list.
        remembered = false;
    }
    if (!self)
        throw Domain::OperationCanceledException();
    if (!remembered && scope.isLatest() && statusBar)
        statusBar->setNotice(notRememberedNotice);
    if (!scope.isCurrent())
        co_return;
    // The opened repository stays open when its listing fails: that failure is a notice, not a failed open.
    const RecordOpened recordOpened = recordOpened_;
    bool listed = true;
    try {
        // The local copy of the function keeps it alive while this is suspended, even if
        // setRecordOpened replaces it or the session goes.
        co_await recordOpened(snapshot, scope.token());
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (...) {
        listed = false;
    }
    if (!listed && self && scope.isLatest() && statusBar)
        statusBar->setNotice(notListedNotice);
}

QCoro::Task<> RepositorySession::refreshAsync()
{
    if (!path_)
        co_return;
    co_await loadAsync(*path_, current_->hasRepository(), {});
}

QCoro::Task<> RepositorySession::restoreAsync(CancellationToken token)
{
    // Example: with begun_ at 0, the restore's own load makes it 1 and restoring is 1. A failure
    // sets failedLoad_ to 1 and the notice appears; if the user opens another folder meanwhile,
    // begun_ is 2 and it does not.
    const qint64 before = begun_;
    const QPointer<RepositorySession> self(this);
    const std::shared_ptr<ILastRepositoryStore> store = lastRepository_;
    bool failed = false;
    qint64 restoring = before;
    try {
        if (store) {
            const Domain::LastRepositorySettings remembered = co_await store->loadAsync(token);
            // An operation begun during the read may have changed the store, so the value read is
            // then no longer taken as what it holds.
            if (self && begun_ == before)
                self->storedRoot_ = remembered.lastRepository;
            if (self && begun_ == before && remembered.lastRepository) {
                restoring = before + 1;
                co_await self->loadAsync(*remembered.lastRepository, false, token);
                // A remembered folder that could not be opened (gone, no longer a repository) is a failed restore
                // too, as long as nothing began after it.
                failed = self && begun_ == restoring && failedLoad_ == restoring;
            }
        }
    } catch (const Domain::OperationCanceledException&) {
    } catch (...) {
        failed = true;
    }
    // When reading the store itself failed, restoring still equals before, so the same test covers
    // both kinds of failure.
    if (failed && self && begun_ == restoring && services_.statusBar)
        services_.statusBar->setNotice(notRestoredNotice);
}

QCoro::Task<> RepositorySession::closeRepositoryAsync()
{
    if (current_->isWriting())
        co_return;
    watcher_.stop();
    LatestRequest::Scope scope = begin();
    const QPointer<RepositorySession> self(this);
    const std::shared_ptr<IRepositoryWorkspace> workspace = services_.workspace;
    const std::shared_ptr<ILastRepositoryStore> store = lastRepository_;
    const std::shared_ptr<StatusBarState> statusBar = services_.statusBar;

    // The path goes first, so canRefresh does not turn true for a moment when the reading flag
    // drops.
    setPath(std::nullopt);
    storedRoot_.reset();
    // A load still running is stale since begin and will not clear this flag itself.
    current_->setIsReading(false);
    replaceRepository();
    if (statusBar)
        statusBar->setStatus(closedText);
    emit closed();

    bool failed = false;
    const Domain::LastRepositorySettings forgotten;
    const std::shared_ptr<AsyncCompletion> forgetting = AsyncCompletion::create();
    // Published before the first suspension, so a disposeAsync that follows at once finds it and
    // waits.
    forgetting_ = forgetting;
    const qint64 closing = begun_;
    try {
        // Example: this close is number 5. If an open makes begun_ 6 during closeAsync, the store
        // is left alone, since clearing it could erase the folder that open saves.
        if (workspace)
            co_await workspace->closeAsync();
        // Unless an open began since; a shut-down does not stop it, since the window may go right after the close.
        if (store && self && begun_ == closing)
            co_await store->saveAsync(forgotten, {});
    } catch (const Domain::OperationCanceledException&) {
    } catch (...) {
        failed = true;
    }
    // Reached after success, failure and cancellation alike; otherwise disposeAsync would wait
    // forever.
    forgetting->complete();
    if (failed && self && scope.isLatest() && statusBar)
        statusBar->setNotice(notClearedNotice);
    scope.dispose();
}

void RepositorySession::stop()
{
    watcher_.stop();
    latest_.cancel();
    // A snapshot that still arrives is then dropped by publish.
    current_->retire();
}

QCoro::Task<> RepositorySession::disposeAsync()
{
    stop();
    const std::shared_ptr<IRepositoryWorkspace> workspace = services_.workspace;
    if (const std::shared_ptr<AsyncCompletion> forgetting = forgetting_)
        co_await forgetting->waitAsync();
    // The workspace is disposed last, after the pending close and live refresh have ended, because
    // both use it.
    co_await watcher_.runningAsync();
    if (workspace)
        co_await workspace->disposeAsync();
}

QCoro::Task<> RepositorySession::applyLiveAsync(
    Snapshot snapshot, CancellationToken token, std::optional<SnapshotChange> change)
{
    // Taken before the suspension. If the repository is replaced meanwhile, the publisher's
    // comparison with current_ fails and the snapshot is not published to the new one.
    const std::shared_ptr<Repository> repository = current_;
    std::function<void()> applied = publisher(snapshot, repository.get(), true);
    co_await repository->status().showAsync(
        snapshot, true, std::move(token), std::move(applied), change.value_or(SnapshotChange::everything()));
}

std::function<void()> RepositorySession::publisher(Snapshot snapshot, const Repository* shown, bool live)
{
    // Only while the repository that shows it is still the current one.
    return [self = QPointer<RepositorySession>(this), snapshot = std::move(snapshot), shown, live] {
        if (self && self->current_.get() == shown)
            self->publish(snapshot, live);
    };
}

void RepositorySession::publish(const Snapshot& snapshot, bool live)
{
    if (current_->isRetired())
        return;
    // Comes before the status bar is filled, because apply sets the header whose warning is read
    // below.
    current_->apply(snapshot);
    StatusBarState* statusBar = services_.statusBar.get();
    if (!statusBar)
        return;
    statusBar->setRepositoryWarning(current_->header().warning);
    const QString line = Domain::StatusText::line(*snapshot);
    // A load always writes the line, as it must replace the opening or refreshing text. A live
    // snapshot with an unchanged line leaves whatever status text stands there.
    if (!live || lastStatusLine_ != line)
        statusBar->setStatus(line);
    lastStatusLine_ = line;
}

} // namespace Orvo::Application
