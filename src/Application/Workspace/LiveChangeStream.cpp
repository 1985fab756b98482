#include "Application/Workspace/LiveChangeStream.h"

#include "Application/Coordination/AsyncDelay.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Status/SnapshotChange.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <utility>

namespace Orvo::Application {

using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::RepositoryChange;
using Domain::SnapshotChange;

namespace {

// A change refused because a write runs is tried again this much later (plus the source's own quiet period).
constexpr std::chrono::milliseconds liveRetryWhileRefused { 100 };
// A read that failed is reported, and a full re-read asked for, this much later.
constexpr std::chrono::milliseconds liveRetryAfterFailure { 2000 };

} // namespace

LiveChangeStream::LiveChangeStream(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
    std::shared_ptr<WatcherAttachment> attachment)
{
    std::shared_ptr<IIncrementalRepositoryReader> incremental
        = std::dynamic_pointer_cast<IIncrementalRepositoryReader>(reader);
    parts_ = std::make_shared<const Parts>(Parts { .reader = std::move(reader),
        .incremental = std::move(incremental),
        .state = std::move(state),
        .attachment = std::move(attachment) });
}

QCoro::AsyncGenerator<RepositoryUpdate> LiveChangeStream::watchAsync(CancellationToken token)
{
    return watch(parts_, std::move(token));
}

QCoro::AsyncGenerator<RepositoryUpdate> LiveChangeStream::watch(
    std::shared_ptr<const Parts> parts, CancellationToken token)
{
    const std::shared_ptr<RepositorySlot> slot = parts->state->current();
    if (!slot)
        co_return;
    // Attached with the first accepted snapshot: without one there is nothing to follow yet.
    const std::shared_ptr<IRepositoryChangeSource> source = parts->state->changeSource(slot);
    if (!source)
        co_return;
    // Bound to this slot: closing the repository or opening another one ends the sequence.
    const CancellationSource linked = CancellationSource::linkedTo(slot->lifetime(), token);
    const CancellationToken linkedToken = linked.token();
    while (!linkedToken.isCancellationRequested()) {
        std::optional<RepositoryChange> change = co_await nextChangeAsync(source, linkedToken);
        if (!change)
            break;
        std::optional<RepositoryUpdate> update;
        bool cancelled = false;
        try {
            update = co_await readUpdateAsync(parts, slot, source, std::move(*change), linkedToken);
        } catch (const Domain::OperationCanceledException&) {
            if (!linkedToken.isCancellationRequested())
                throw;
            cancelled = true;
        }
        if (cancelled)
            break;
        if (update)
            co_yield std::move(*update);
    }
}

QCoro::Task<std::optional<RepositoryChange>> LiveChangeStream::nextChangeAsync(
    std::shared_ptr<IRepositoryChangeSource> source, CancellationToken token)
{
    try {
        co_return co_await source->readAsync(token);
    } catch (const Domain::ObjectDisposedException&) {
        // The slot was retired while waiting.
    } catch (...) {
        if (!token.isCancellationRequested())
            throw;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<RepositoryUpdate>> LiveChangeStream::readUpdateAsync(std::shared_ptr<const Parts> parts,
    std::shared_ptr<RepositorySlot> slot, std::shared_ptr<IRepositoryChangeSource> source, RepositoryChange change,
    CancellationToken token)
{
    const std::optional<qint64> generation = parts->state->tryBeginRefresh(slot, token);
    if (!generation) {
        // A write runs (or the slot is gone): serve the change later, as a full re-read.
        source->signal(std::nullopt);
        co_await delayAsync(liveRetryWhileRefused, token);
        co_return std::nullopt;
    }
    const Snapshot previous = parts->state->stored(slot);
    try {
        Snapshot snapshot;
        // The stored snapshot is a write's or a refresh's whole read that began after every change heard so far: it
        // already shows this batch, and is the full re-read after it.
        if (const std::optional<std::uint64_t> heardBefore = parts->state->heardBefore(slot, previous)) {
            QCoro::Task<std::optional<std::uint64_t>> settling = source->settleAsync();
            const std::optional<std::uint64_t> heard = co_await std::move(settling);
            if (heard && *heard == *heardBefore && !source->isPolling())
                snapshot = previous;
        }
        if (!snapshot) {
            std::function<QCoro::Task<Snapshot>(CancellationToken)> read
                = [parts, slot, change](CancellationToken readToken) {
                      return readSnapshotAsync(*parts, slot, change, std::move(readToken));
                  };
            snapshot = co_await slot->coordinator().readAsync<Snapshot>(std::move(read), token);
        }
        token.throwIfCancellationRequested();
        const Snapshot accepted = co_await parts->attachment->acceptAsync(slot, *generation, std::move(snapshot));
        if (!accepted) {
            // A newer refresh or a write moved the generation: what it read is stale, and the changes it was reading
            // are read again in full, whatever read overtook it.
            parts->state->forgetHeardBefore(slot);
            source->signal(std::nullopt);
            co_return std::nullopt;
        }
        const std::optional<QStringList> paths
            = change.reconcile ? std::nullopt : std::optional<QStringList>(change.paths);
        co_return RepositoryUpdate { .snapshot = accepted,
            .isPolling = source->isPolling(),
            .change = SnapshotChange::between(previous, accepted, paths) };
    } catch (const Domain::OperationCanceledException&) {
        if (token.isCancellationRequested())
            throw;
        // Cancelled from elsewhere (a time limit of git's own): a failed read like any other.
    } catch (...) {
        // A git failure, a time-out or a repository error: reported below, then read again in full.
    }
    co_await delayAsync(liveRetryAfterFailure, token);
    source->signal(std::nullopt);
    if (!parts->state->stillCurrent(slot, *generation))
        co_return std::nullopt;
    co_return RepositoryUpdate { .snapshot = nullptr, .isPolling = false, .change = SnapshotChange::everything() };
}

QCoro::Task<LiveChangeStream::Snapshot> LiveChangeStream::readSnapshotAsync(const Parts& parts,
    const std::shared_ptr<RepositorySlot>& slot, const RepositoryChange& change, CancellationToken token)
{
    // A slot with a change source always stores a snapshot: the source came with the first accepted one.
    Snapshot stored = parts.state->stored(slot);
    if (!change.reconcile && parts.incremental && stored)
        return parts.incremental->readPathsAsync(std::move(stored), change.paths, std::move(token));
    const QString folder = stored ? stored->root : slot->lease().path();
    return parts.reader->readAsync(folder, std::move(token));
}

} // namespace Orvo::Application
