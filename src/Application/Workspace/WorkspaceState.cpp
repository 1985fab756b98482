/*
 * Admits reads, refreshes and writes against the current slot, and checks again before a result is
 * stored or used. A refresh carries the generation from tryBeginRefresh to accept; history and
 * working reads ask stillMatches or stillShows once they have run. A write sets runningWrite_ in
 * tryBeginWrite and must be finished with endWrite, because until then canRead fails and replace
 * and detach throw. Where both locks are needed, mutex_ is taken before the slot's sourceMutex_.
 */
#include "Application/Workspace/WorkspaceState.h"

#include "Application/Workspace/WorkingDiffRead.h"
#include "Domain/Errors/OrvoException.h"

#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::RepositorySnapshot;

std::shared_ptr<RepositorySlot> WorkspaceState::current() const
{
    const std::lock_guard lock(mutex_);
    return current_;
}

bool WorkspaceState::canRead(const std::shared_ptr<RepositorySlot>& slot) const
{
    // The caller must already hold mutex_; locking it here again would be undefined, as std::mutex
    // is not recursive. The null test matters when nothing is open: a null slot would otherwise
    // equal a null current_ and be dereferenced.
    return !disposed_ && slot && slot == current_ && !slot->runningWrite_;
}

std::shared_ptr<AsyncCompletion> WorkspaceState::beginDispose()
{
    const std::lock_guard lock(mutex_);
    disposed_ = true;
    // The marker is shared, so it outlives its removal from the slot in endWrite and can be
    // awaited after the lock is released.
    return current_ ? current_->runningWrite_ : nullptr;
}

WorkspaceState::Replacement WorkspaceState::replace(const QString& folder)
{
    const std::lock_guard lock(mutex_);
    if (disposed_)
        throw Domain::ObjectDisposedException();
    if (current_ && current_->runningWrite_)
        throw Domain::InvalidOperationException(switchingDuringWrite);
    // The previous slot is null on a first open. It is only handed back, and its lifetime is not
    // cancelled here.
    Replacement replacement { .current = std::make_shared<RepositorySlot>(folder), .previous = current_ };
    current_ = replacement.current;
    return replacement;
}

std::shared_ptr<RepositorySlot> WorkspaceState::detach()
{
    const std::lock_guard lock(mutex_);
    if (current_ && current_->runningWrite_)
        throw Domain::InvalidOperationException(closingDuringWrite);
    return std::exchange(current_, nullptr);
}

bool WorkspaceState::holds(const std::shared_ptr<const RepositorySnapshot>& snapshot) const
{
    const std::lock_guard lock(mutex_);
    return snapshot && current_ && current_->snapshots_.snapshot() == snapshot;
}

std::optional<qint64> WorkspaceState::tryBeginRefresh(
    const std::shared_ptr<RepositorySlot>& slot, const CancellationToken& token) const
{
    const std::lock_guard lock(mutex_);
    if (token.isCancellationRequested() || !canRead(slot))
        return std::nullopt;
    return slot->lease_.advance();
}

std::shared_ptr<const RepositorySnapshot> WorkspaceState::accept(const std::shared_ptr<RepositorySlot>& slot,
    qint64 generation, std::shared_ptr<const RepositorySnapshot> snapshot,
    std::shared_ptr<IRepositoryChangeSource> source, std::optional<std::uint64_t> heardBefore)
{
    std::shared_ptr<IRepositoryChangeSource> surplus;
    std::shared_ptr<const RepositorySnapshot> accepted;
    {
        const std::lock_guard lock(mutex_);
        // A newer refresh makes an older one stale: if one began with generation 5 and the next
        // with 6, a snapshot arriving with 5 is dropped, even if it arrives first.
        if (!canRead(slot) || !slot->lease_.isCurrent(generation)) {
            surplus = std::move(source);
        } else {
            const std::lock_guard sourceLock(slot->sourceMutex_);
            if (source && !slot->changeSource_)
                slot->changeSource_ = std::move(source);
            else
                surplus = std::move(source);
            accepted = slot->snapshots_.set(std::move(snapshot), heardBefore);
        }
    }
    // Disposal waits until both locks are released, so the source's own code never runs under
    // them.
    if (surplus)
        surplus->dispose();
    return accepted;
}

bool WorkspaceState::hasChangeSource(const std::shared_ptr<RepositorySlot>& slot) const
{
    return changeSource(slot) != nullptr;
}

std::shared_ptr<IRepositoryChangeSource> WorkspaceState::changeSource(const std::shared_ptr<RepositorySlot>& slot) const
{
    // Takes only the slot's own lock, so the answer does not depend on the slot being current or
    // readable. The slot must not be null.
    const std::lock_guard lock(slot->sourceMutex_);
    return slot->changeSource_;
}

std::shared_ptr<const RepositorySnapshot> WorkspaceState::stored(const std::shared_ptr<RepositorySlot>& slot) const
{
    const std::lock_guard lock(mutex_);
    return slot->snapshots_.snapshot();
}

std::optional<WorkspaceState::HistoryRead> WorkspaceState::tryBeginHistoryRead(
    const std::shared_ptr<const RepositorySnapshot>& snapshot, const CancellationToken& token) const
{
    const std::lock_guard lock(mutex_);
    if (!snapshot || !canRead(current_))
        return std::nullopt;
    const auto& stored = current_->snapshots_.snapshot();
    // Compares history, not the object, so a refresh that stored a new snapshot of the same
    // history does not turn the read away.
    if (!stored || !stored->hasSameHistory(snapshot))
        return std::nullopt;
    return HistoryRead { .slot = current_,
        .linked = std::make_unique<Domain::CancellationSource>(
            Domain::CancellationSource::linkedTo(token, current_->lifetime(), current_->snapshots_.historyToken())) };
}

bool WorkspaceState::stillMatches(const std::shared_ptr<RepositorySlot>& slot,
    const std::shared_ptr<const RepositorySnapshot>& snapshot, const CancellationToken& token) const
{
    // Checked first, so a cancelled read ends with an exception, while false is left for a slot or
    // snapshot that no longer fits.
    token.throwIfCancellationRequested();
    const std::lock_guard lock(mutex_);
    if (!canRead(slot))
        return false;
    const auto& stored = slot->snapshots_.snapshot();
    return stored && stored->hasSameHistory(snapshot);
}

std::optional<WorkingDiffRead> WorkspaceState::beginWorkingRead()
{
    const std::lock_guard lock(mutex_);
    if (!canRead(current_) || !current_->snapshots_.snapshot())
        return std::nullopt;
    // shared_from_this lets the read keep this state alive until it has made its final check.
    return WorkingDiffRead(
        shared_from_this(), current_, current_->snapshots_.snapshot(), current_->snapshots_.historyToken());
}

bool WorkspaceState::stillShows(const std::shared_ptr<RepositorySlot>& slot,
    const std::shared_ptr<const RepositorySnapshot>& snapshot, const CancellationToken& token) const
{
    const std::lock_guard lock(mutex_);
    // The same object can still be stored after a write that ended without a new snapshot. The
    // history token, cancelled by endWrite, is then what tells that the read began before that
    // write ended.
    return canRead(slot) && slot->snapshots_.snapshot() == snapshot && !token.isCancellationRequested();
}

bool WorkspaceState::stillCurrent(const std::shared_ptr<RepositorySlot>& slot, qint64 generation) const
{
    const std::lock_guard lock(mutex_);
    return canRead(slot) && slot->lease_.isCurrent(generation);
}

WorkspaceState::WriteAdmission WorkspaceState::tryBeginWrite(const QString& root)
{
    const std::lock_guard lock(mutex_);
    WriteAdmission admission { .slot = current_ };
    if (disposed_ || !current_ || current_->runningWrite_)
        return admission;
    const auto& stored = current_->snapshots_.snapshot();
    if (!stored || stored->root != root)
        return admission;
    // From here a refresh already under way is refused by accept as well, so it cannot store what
    // it read in the middle of the write.
    current_->runningWrite_ = std::make_shared<AsyncCompletion>();
    // Only the write's own final read can stand for what the write leaves.
    current_->snapshots_.forgetHeardBefore();
    admission.admitted = true;
    return admission;
}

void WorkspaceState::setIfCurrent(const std::shared_ptr<RepositorySlot>& slot,
    std::shared_ptr<const RepositorySnapshot> snapshot, std::optional<std::uint64_t> heardBefore)
{
    const std::lock_guard lock(mutex_);
    // canRead would not do here: the write stores its final snapshot while its own marker is still
    // set, and would be refused.
    if (slot && slot == current_)
        slot->snapshots_.set(std::move(snapshot), heardBefore);
}

std::optional<std::uint64_t> WorkspaceState::heardBefore(
    const std::shared_ptr<RepositorySlot>& slot, const std::shared_ptr<const RepositorySnapshot>& snapshot) const
{
    const std::lock_guard lock(mutex_);
    if (!snapshot || slot->snapshots_.snapshot() != snapshot)
        return std::nullopt;
    return slot->snapshots_.heardBefore();
}

void WorkspaceState::forgetHeardBefore(const std::shared_ptr<RepositorySlot>& slot)
{
    const std::lock_guard lock(mutex_);
    slot->snapshots_.forgetHeardBefore();
}

std::shared_ptr<IRepositoryChangeSource> WorkspaceState::endWrite(const std::shared_ptr<RepositorySlot>& slot)
{
    const std::lock_guard lock(mutex_);
    // History reads are cancelled even when the write left no new snapshot, since the stored one
    // may no longer fit the repository.
    slot->snapshots_.invalidateHistoryReads();
    // The marker is taken out before it is completed, so a second call finds null and completes
    // nothing.
    if (const auto marker = std::exchange(slot->runningWrite_, nullptr))
        marker->complete();
    if (slot != current_)
        return nullptr;
    const std::lock_guard sourceLock(slot->sourceMutex_);
    return slot->changeSource_;
}

} // namespace Orvo::Application
