/*
 * Turns snapshots, writes and user choices into page reads, and publishes a result only while its
 * read is still the latest. Restart, start, reload and loadMoreAsync lead to beginLoad, which
 * installs a fresh completion as the current load and lets loadAsync run on by itself; whoever
 * waits for a page waits on that completion. While the repository writes, start and reload only
 * note the request in pending_, and followWriting replays it afterwards. Selection and stash
 * preview share the one details model, so choosing a commit drops the previewed stash.
 */
#include "Application/Live/HistoryModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace Orvo::Application {

using Domain::HistoryCommit;
using Domain::ShownHistoryPage;

namespace {

const QString& changedMessage()
{
    static const QString text = QStringLiteral("Repository changed. Refresh to load current history.");
    return text;
}

// Rethrows the stored exception so that the catch clauses can choose the text by type. The pointer
// must not be null, since rethrowing a null exception_ptr is undefined.
QString failureMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::OperationCanceledException&) {
        return QStringLiteral("History loading canceled. Choose Search or History to retry.");
    } catch (const Domain::TimeoutException&) {
        return QStringLiteral("Git did not answer in time. Refresh and try again.");
    } catch (...) {
        return QStringLiteral("History could not be read or HEAD changed. Refresh and retry; unusually large commit "
                              "messages may exceed the display limit.");
    }
}

// Asked by apply only once the history is known to be the same: a difference here means a reload
// that keeps the selection, not a restart.
bool sameReferences(const Domain::RepositorySnapshot& one, const Domain::RepositorySnapshot& other)
{
    return one.remoteRefs == other.remoteRefs && one.tagRefs == other.tagRefs && one.localRefs == other.localRefs
        && one.upstreamHead == other.upstreamHead;
}

// A completion that is already done, so that currentLoad_ is never null and waiting on it ends at
// once when nothing has been read.
std::shared_ptr<AsyncCompletion> completedLoad()
{
    auto done = AsyncCompletion::create();
    done->complete();
    return done;
}

} // namespace

HistoryModel::HistoryModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , details_(std::make_unique<CommitDetailsModel>(repository, workspace_))
    , currentLoad_(completedLoad())
{
    // The second callback only interrupts the latest read. Unlike cancel(), it does not itself end
    // the kept run or the details' read; loadAsync settles the run when its read ends.
    cancelRegistration_
        = repository_.cancelRegistry().registerCancel([this] { return isReading_; }, [this] { latest_.interrupt(); });
    connect(&repository_, &Repository::snapshotApplied, this, [this](const Snapshot& snapshot) { apply(snapshot); });
    connect(&repository_, &Repository::isWritingChanged, this, &HistoryModel::followWriting);
    connect(&repository_.writer(), &RepositoryWriter::lastWriteChanged, this, &HistoryModel::followLastWrite);
}

HistoryModel::~HistoryModel()
{
    latest_.cancel();
    endPages();
}

void HistoryModel::endPages()
{
    // The run is ended explicitly because a loadAsync under way may hold its own reference to it,
    // so dropping pages_ alone need not release it.
    if (pages_)
        pages_->end();
    pages_.reset();
    pagesNumber_ = -1;
}

bool HistoryModel::canRead() const
{
    return repository_.hasRepository() && isShown_;
}

bool HistoryModel::canActOnSelected() const
{
    return repository_.hasRepository() && !repository_.isWriting() && selected_.has_value();
}

void HistoryModel::setSelected(std::optional<HistoryCommit> commit)
{
    if (selected_ == commit)
        return;
    // Worked out before commit is moved away. A commit with the same id but other data still
    // signals the change, yet its details are not read again.
    const bool sameId = selected_ && commit && selected_->id == commit->id;
    selected_ = std::move(commit);
    emit selectedChanged();
    repository_.requery().invalidate();
    // Only choosing a commit drops the stash; clearing the selection leaves the preview as it is.
    if (selected_)
        setPreviewedStash(std::nullopt);
    if (!sameId)
        showDetails(selected_);
}

void HistoryModel::setPage(ShownHistoryPage page)
{
    if (page_ == page)
        return;
    page_ = std::move(page);
    emit pageChanged();
}

void HistoryModel::setPreviewedStash(std::optional<Domain::StashEntry> stash)
{
    if (previewedStash_ == stash)
        return;
    previewedStash_ = std::move(stash);
    emit previewedStashChanged();
}

void HistoryModel::setIsReading(bool reading)
{
    if (isReading_ == reading)
        return;
    // Changed before the registry is notified, because the callback registered there answers from
    // this flag.
    isReading_ = reading;
    emit isReadingChanged();
    repository_.requery().invalidate();
    repository_.cancelRegistry().notifyChanged();
}

void HistoryModel::showDetails(std::optional<HistoryCommit> commit) const
{
    // The task is dropped on purpose: a QCoro task starts at once and runs on without being
    // awaited.
    details_->showAsync(std::move(commit));
}

ShownHistoryPage HistoryModel::pageWithMessage(const QString& message) const
{
    ShownHistoryPage copy = page_;
    copy.message = message;
    return copy;
}

void HistoryModel::restart(Domain::HistoryFilter filter, bool delay, bool quiet)
{
    // Cancelling comes first so that a read under way cannot publish over the emptied page. The
    // filter arrives by value, which lets apply pass filter_ itself.
    cancel();
    currentLoad_ = completedLoad();
    setPage(ShownHistoryPage::empty());
    setSelected(std::nullopt);
    setPreviewedStash(std::nullopt);
    filter_ = std::move(filter);
    start(delay, quiet);
}

void HistoryModel::start(bool delay, bool quiet)
{
    if (!canRead())
        return;
    if (repository_.isWriting()) {
        // Replaces a pending reload, since a start reads the listing anew anyway. The delay and
        // quiet arguments are not kept: the replay passes false for both.
        pending_ = Pending::Start;
        return;
    }
    const QString invalid = filter_.validationMessage();
    if (!invalid.isEmpty()) {
        // An invalid filter changes only the message; no read begins.
        setPage(pageWithMessage(invalid));
        return;
    }
    beginLoad(LoadKind::Start, 0, 1, delay, quiet);
}

QCoro::Task<> HistoryModel::loadMoreAsync()
{
    // loadAsync sets both flags before it first suspends, so a second call during the same read
    // joins it instead of asking for the page twice.
    if (!page_.hasMore || (isReading_ && readingMore_))
        return currentLoad_->waitAsync();
    return beginLoad(LoadKind::More, page_.number + 1, 1, false, true);
}

void HistoryModel::reload()
{
    if (!canRead() || !filter_.validationMessage().isEmpty())
        return;
    if (repository_.isWriting()) {
        // A pending start is not weakened to a reload.
        if (pending_ == Pending::None)
            pending_ = Pending::Reload;
        return;
    }
    cancel();
    // cancel() leaves page_ alone, so its number still tells how much is shown: with number 2,
    // three pages are read from index 0, whereas loadMoreAsync would ask for index 3.
    beginLoad(LoadKind::Reload, 0, page_.number + 1, false, true);
}

void HistoryModel::cancel()
{
    latest_.cancel();
    endPages();
    details_->cancel();
    // Cleared here because a superseded loadAsync returns before its own clean-up. readingMore_
    // may stay set, which is why loadMoreAsync tests it together with isReading_.
    setIsReading(false);
}

QCoro::Task<> HistoryModel::selectAsync(QString id)
{
    const QPointer<HistoryModel> self(this);
    // Held locally, since a restart during the wait replaces currentLoad_. The search below then
    // runs over whatever page is shown by that time.
    const std::shared_ptr<AsyncCompletion> load = currentLoad_;
    co_await load->waitAsync();
    if (!self)
        co_return;
    const auto found = std::find_if(
        page_.commits.cbegin(), page_.commits.cend(), [&id](const HistoryCommit& commit) { return commit.id == id; });
    if (found != page_.commits.cend())
        setSelected(*found);
}

QCoro::Task<> HistoryModel::previewAsync(std::optional<Domain::StashEntry> stash)
{
    setSelected(std::nullopt);
    setPreviewedStash(stash);
    std::optional<HistoryCommit> shown = stash ? std::optional(stash->asCommit()) : std::nullopt;
    QCoro::Task<> showing = details_->showAsync(std::move(shown));
    co_await std::move(showing);
}

void HistoryModel::clearSelection()
{
    // Dropping a selected commit already empties the details; without one setSelected would return
    // early, so they are emptied directly.
    if (selected_)
        setSelected(std::nullopt);
    else
        showDetails(std::nullopt);
}

void HistoryModel::clearPreview()
{
    setSelected(std::nullopt);
    setPreviewedStash(std::nullopt);
    // Needed because setSelected does nothing when no commit is selected, which is the state
    // previewAsync leaves behind.
    showDetails(std::nullopt);
}

void HistoryModel::followStashes(const QList<Domain::StashEntry>& stashes)
{
    if (!previewedStash_)
        return;
    // Refers into previewedStash_, so clearPreview may run only after the last use of id.
    const QString& id = previewedStash_->id;
    if (std::none_of(
            stashes.cbegin(), stashes.cend(), [&id](const Domain::StashEntry& stash) { return stash.id == id; }))
        clearPreview();
}

void HistoryModel::followLastWrite()
{
    const std::optional<WriteOutcome>& last = repository_.writer().lastWrite();
    if (!last || !previewedStash_ || !last->succeeded())
        return;
    const auto* stash = last->request.as<Domain::StashRequest>();
    // A successful drop of the previewed stash clears it right away, without waiting for a new
    // stash list.
    if (stash && stash->action == Domain::StashAction::Drop && stash->stash.id == previewedStash_->id)
        clearPreview();
}

void HistoryModel::apply(const Snapshot& snapshot)
{
    // Stored before anything else because loadAsync reads applied_. A null snapshot on either side
    // counts as another history and restarts.
    const Snapshot previous = std::exchange(applied_, snapshot);
    const bool sameHistory = snapshot && previous && snapshot->hasSameHistory(*previous);
    if (!sameHistory)
        restart(filter_, false, false);
    else if (!sameReferences(*snapshot, *previous))
        reload();
}

void HistoryModel::followWriting()
{
    if (repository_.isWriting()) {
        // Taken before cancel() resets the flag. A busy details read counts too, as cancel() stops
        // it and the later reload shows the details again.
        const bool wasReading = isReading_ || details_->shown().isBusy();
        cancel();
        if (wasReading && pending_ == Pending::None)
            pending_ = Pending::Reload;
        return;
    }
    // pending_ is emptied before the call, since start and reload may set it again.
    switch (std::exchange(pending_, Pending::None)) {
    case Pending::Start: start(false, false); break;
    case Pending::Reload: reload(); break;
    case Pending::None: break;
    }
}

QCoro::Task<> HistoryModel::beginLoad(LoadKind kind, int pageIndex, int pages, bool delay, bool quiet)
{
    auto done = AsyncCompletion::create();
    // Installed before loadAsync runs, because that executes up to its first suspension within
    // this call and its signals may lead to code that waits on the current load.
    currentLoad_ = done;
    loadAsync(kind, pageIndex, pages, delay, quiet, done);
    return done->waitAsync();
}

QCoro::Task<> HistoryModel::loadAsync(
    LoadKind kind, int pageIndex, int pages, bool delay, bool quiet, std::shared_ptr<AsyncCompletion> done)
{
    const Snapshot snapshot = applied_;
    if (!snapshot || !workspace_) {
        // Each return completes done; otherwise selectAsync and pageReadAsync would wait forever.
        done->complete();
        co_return;
    }
    LatestRequest::Scope scope = latest_.begin();
    const Domain::HistoryFilter filter = filter_;
    std::optional<QString> keep;
    if (kind == LoadKind::Reload && selected_)
        keep = selected_->id;
    isQuietRead_ = quiet;
    readingMore_ = kind == LoadKind::More;
    setIsReading(true);
    // Only a start clears the view up front. A reload or further page leaves the shown commits in
    // place until its result arrives.
    if (kind == LoadKind::Start) {
        setSelected(std::nullopt);
        setPage(ShownHistoryPage::reading(page_, filter.loadingMessage()));
    }

    const QPointer<HistoryModel> self(this);
    const std::shared_ptr<IHistoryWorkspace> workspace = workspace_;
    const std::shared_ptr<TimeProvider> time = repository_.time();
    std::optional<Domain::HistoryPage> read;
    std::shared_ptr<IHistoryPages> used;
    std::exception_ptr failure;
    try {
        if (delay) {
            QCoro::Task<> waiting = time->delayAsync(std::chrono::milliseconds(delayMilliseconds), scope.token());
            co_await std::move(waiting);
        }
        // A further page continues the run that read the shown ones; anything else opens a new run.
        if (kind != LoadKind::More || !pages_ || pagesNumber_ != pageIndex - 1) {
            // With pages 0 to 2 shown by one run, pagesNumber_ is 2 and a request for index 3
            // continues it; once endPages has set it to -1, the same request opens a new run at
            // index 3.
            endPages();
            pages_ = workspace->openHistory(snapshot, filter.forPage(pageIndex, pages));
        }
        used = pages_;
        if (used) {
            QCoro::Task<std::optional<Domain::HistoryPage>> reading
                = workspace->readHistoryPagesAsync(snapshot, used, scope.token());
            read = co_await std::move(reading);
        } else {
            QCoro::Task<std::optional<Domain::HistoryPage>> reading
                = workspace->readHistoryAsync(snapshot, filter.forPage(pageIndex, pages), scope.token());
            read = co_await std::move(reading);
        }
        // A page that arrives after cancellation is treated as cancelled, not shown.
        scope.token().throwIfCancellationRequested();
    } catch (...) {
        failure = std::current_exception();
    }
    // A run that failed, was cancelled, gave nothing or was superseded is not continued.
    const bool continues = used && !failure && read && self && scope.isLatest() && self->pages_ == used;
    if (used && !continues) {
        used->end();
        // A newer load may have stored its own run in pages_ by now, and that one must survive.
        if (self && self->pages_ == used)
            self->endPages();
    }
    // The page and the reading flags now belong to a newer load or to none, so only the waiters
    // are released.
    if (!self || !scope.isLatest()) {
        done->complete();
        co_return;
    }
    if (continues)
        pagesNumber_ = read->number;
    if (failure) {
        setPage(pageWithMessage(failureMessage(failure)));
    } else if (!read) {
        setPage(pageWithMessage(changedMessage()));
    } else if (kind == LoadKind::More) {
        // Appended pages go through the same layout object as the pages before them; a listing
        // read from its first page gets a fresh one below.
        setPage(ShownHistoryPage::then(page_, *read, *layout_, filter, snapshot->isUnborn()));
    } else {
        layout_ = std::make_unique<Domain::CommitGraphLayout>();
        setPage(ShownHistoryPage::shown(*read, read->commits, *layout_, filter, snapshot->isUnborn()));
        if (kind == LoadKind::Reload) {
            std::optional<HistoryCommit> kept;
            if (keep) {
                const auto found = std::find_if(page_.commits.cbegin(), page_.commits.cend(),
                    [&keep](const HistoryCommit& commit) { return commit.id == *keep; });
                if (found != page_.commits.cend())
                    kept = *found;
            }
            setSelected(kept);
            // setSelected skips the details when the id is unchanged, but the cancel() before a
            // reload may have stopped their read, so they are asked for again if they do not show
            // this commit.
            if (selected_ && !details_->shows(*selected_))
                showDetails(selected_);
        }
    }
    // Both flags are reset before isReadingChanged goes out, and done completes last, so waiters
    // find the final page and selection.
    isQuietRead_ = false;
    readingMore_ = false;
    setIsReading(false);
    done->complete();
}

} // namespace Orvo::Application
