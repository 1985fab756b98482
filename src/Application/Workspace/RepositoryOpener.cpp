/*
 * Replaces, re-reads and closes the workspace's current slot. Opening and refreshing both end in
 * readAsync, which takes a generation from the state, reads through the slot's coordinator and
 * offers the snapshot to the attachment under that generation. The slot is held by shared pointer
 * across each await, so it outlives its own replacement while a read still unwinds.
 */
#include "Application/Workspace/RepositoryOpener.h"

#include <chrono>
#include <exception>
#include <new>
#include <utility>

namespace Orvo::Application {

using Domain::CancellationSource;
using Domain::CancellationToken;

RepositoryOpener::RepositoryOpener(std::shared_ptr<IRepositoryReader> reader, std::shared_ptr<WorkspaceState> state,
    std::shared_ptr<WatcherAttachment> attachment)
    : reader_(std::move(reader))
    , state_(std::move(state))
    , attachment_(std::move(attachment))
{
}

QCoro::Task<RepositoryOpener::Snapshot> RepositoryOpener::openAsync(QString folder, CancellationToken token)
{
    // The state is switched before the old slot is retired, so the old slot's reads are cancelled
    // only once it has been replaced.
    WorkspaceState::Replacement replacement = state_->replace(folder);
    if (replacement.previous)
        co_await replacement.previous->retireAsync();
    co_return co_await readAsync(std::move(replacement.current), std::move(token));
}

QCoro::Task<RepositoryOpener::Snapshot> RepositoryOpener::refreshAsync(CancellationToken token)
{
    std::shared_ptr<RepositorySlot> slot = state_->current();
    if (!slot)
        co_return Snapshot();
    co_return co_await readAsync(std::move(slot), std::move(token));
}

QCoro::Task<> RepositoryOpener::closeAsync()
{
    if (const std::shared_ptr<RepositorySlot> slot = state_->detach())
        co_await slot->retireAsync();
}

QCoro::Task<RepositoryOpener::Snapshot> RepositoryOpener::readAsync(
    std::shared_ptr<RepositorySlot> slot, CancellationToken token)
{
    // The caller's token plays no part here; it joins the slot's lifetime just below, so either
    // one cancels the read.
    const std::optional<qint64> generation = state_->tryBeginRefresh(slot, {});
    if (!generation)
        co_return Snapshot();
    const CancellationSource linked = CancellationSource::linkedTo(slot->lifetime(), token);
    const CancellationToken linkedToken = linked.token();
    std::exception_ptr failure;
    try {
        std::function<QCoro::Task<Snapshot>(CancellationToken)> read
            = [reader = reader_, folder = slot->lease().path()](
                  CancellationToken readToken) { return reader->readAsync(folder, std::move(readToken)); };
        // Taken before git starts: whatever changes from here on, the watcher hands on, also what comes before its
        // watches are added.
        const std::chrono::system_clock::time_point readBegan = std::chrono::system_clock::now();
        // The steady clock serves the question to the watcher, as a change of the system time
        // cannot shift it; the wall time goes with the snapshot.
        const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
        Snapshot snapshot = co_await slot->coordinator().readAsync<Snapshot>(std::move(read), linkedToken);
        linkedToken.throwIfCancellationRequested();
        // A refresh of a watched repository: when the watcher heard nothing from the moment the read began, every
        // change it heard of happened before, so the read shows it, and live refresh need not read again for those.
        std::optional<std::uint64_t> heardBefore;
        if (const std::shared_ptr<IRepositoryChangeSource> source = state_->changeSource(slot)) {
            QCoro::Task<std::optional<std::uint64_t>> settling = source->settleUnheardSinceAsync(began);
            heardBefore = co_await std::move(settling);
        }
        co_return co_await attachment_->acceptAsync(slot, *generation, std::move(snapshot), readBegan, heardBefore);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure counts only while its read does: if generation 5 fails after the lease moved to 6,
    // the result is none, but if 5 is still current the error is rethrown, including a
    // cancellation by the caller's token alone.
    if (slot->lifetime().isCancellationRequested() || !slot->lease().isCurrent(*generation))
        co_return Snapshot();
    std::rethrow_exception(failure);
}

} // namespace Orvo::Application
