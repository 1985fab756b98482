#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Ports/Watching/IRepositoryChangeSource.h"
#include "Application/Workspace/RepositorySlot.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Application {

class WorkingDiffRead;

// The open repository's slot behind one lock, and every question readers, the writer and live refresh ask before
// they start and before they apply a result. No git work and no waiting ever happens under the lock; a completed
// write marker resumes its waiters later, through queued calls.
//
// A slot is readable when the state is not disposed, the slot is the current one and no write runs in it.
class WorkspaceState : public std::enable_shared_from_this<WorkspaceState> {
public:
    static inline const QString switchingDuringWrite
        = QStringLiteral("Wait for the Git operation before switching repositories.");
    static inline const QString closingDuringWrite
        = QStringLiteral("Wait for the Git operation before closing the repository.");

    struct Replacement {
        std::shared_ptr<RepositorySlot> current;
        std::shared_ptr<RepositorySlot> previous;
    };
    // A history read admitted by tryBeginHistoryRead: the slot and a source linked to the caller's token, the
    // slot's lifetime and the history token. The caller owns the source.
    struct HistoryRead {
        std::shared_ptr<RepositorySlot> slot;
        std::unique_ptr<Domain::CancellationSource> linked;
    };
    struct WriteAdmission {
        std::shared_ptr<RepositorySlot> slot;
        bool admitted = false;
    };

    std::shared_ptr<RepositorySlot> current() const;

    // From now on nothing can be read, written or opened. Gives the running write's completion, or none.
    std::shared_ptr<AsyncCompletion> beginDispose();
    // A new current slot for the folder. Throws ObjectDisposedException after disposal and InvalidOperationException
    // with switchingDuringWrite while a write runs; nothing changes then.
    Replacement replace(const QString& folder);
    // The current slot stops being current and is given back. InvalidOperationException with closingDuringWrite
    // while a write runs.
    std::shared_ptr<RepositorySlot> detach();
    // The snapshot is the very object the current slot stores.
    bool holds(const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot) const;

    // A new generation for a refresh of a readable slot; none when the token is cancelled or the slot is not
    // readable.
    std::optional<qint64> tryBeginRefresh(
        const std::shared_ptr<RepositorySlot>& slot, const Domain::CancellationToken& token) const;
    // Stores the snapshot while the slot is readable and the generation is still its generation, and gives it back;
    // otherwise none. The offered change source becomes the slot's when it has none; any other is disposed.
    // heardBefore: the slot's source's count of changes heard, every one of them before the read began, so that the
    // batch of those changes is answered by this snapshot (see heardBefore).
    std::shared_ptr<const Domain::RepositorySnapshot> accept(const std::shared_ptr<RepositorySlot>& slot,
        qint64 generation, std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::shared_ptr<IRepositoryChangeSource> source, std::optional<std::uint64_t> heardBefore = std::nullopt);

    bool hasChangeSource(const std::shared_ptr<RepositorySlot>& slot) const;
    // The slot's change source, or none.
    std::shared_ptr<IRepositoryChangeSource> changeSource(const std::shared_ptr<RepositorySlot>& slot) const;
    // The snapshot the slot stores now, or none.
    std::shared_ptr<const Domain::RepositorySnapshot> stored(const std::shared_ptr<RepositorySlot>& slot) const;

    // Admits a read that depends on the snapshot's history: the current slot is readable and stores a snapshot with
    // the same root, HEAD and branch.
    std::optional<HistoryRead> tryBeginHistoryRead(const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot,
        const Domain::CancellationToken& token) const;
    // Whether a history read's result is still wanted. Throws OperationCanceledException when the token is
    // cancelled.
    bool stillMatches(const std::shared_ptr<RepositorySlot>& slot,
        const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot,
        const Domain::CancellationToken& token) const;

    // A read of working-tree files for the stored snapshot; none without a readable slot or a stored snapshot.
    // The state must be held by a shared pointer.
    std::optional<WorkingDiffRead> beginWorkingRead();
    // The slot is readable, stores exactly this snapshot object and the token is not cancelled.
    bool stillShows(const std::shared_ptr<RepositorySlot>& slot,
        const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot,
        const Domain::CancellationToken& token) const;
    // The slot is readable and the generation is still its generation.
    bool stillCurrent(const std::shared_ptr<RepositorySlot>& slot, qint64 generation) const;

    // Marks the current slot as writing when the state is not disposed, its stored snapshot has exactly this root
    // and no write runs in it; the stored snapshot then loses its count of heard changes. Gives the current slot in
    // every case.
    WriteAdmission tryBeginWrite(const QString& root);
    // Stores the snapshot when the slot is still the current one, whatever else holds. heardBefore: the slot's change
    // source's count of heard changes taken after the write's last change and before this whole read began, when
    // known (see heardBefore).
    void setIfCurrent(const std::shared_ptr<RepositorySlot>& slot,
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::optional<std::uint64_t> heardBefore = std::nullopt);
    // When the slot stores exactly this snapshot and it was stored by a write's or a refresh's whole read together
    // with a change count whose every change was heard before that read began: that count. Every change heard up to
    // it had happened before the read, so the snapshot shows it. None otherwise.
    std::optional<std::uint64_t> heardBefore(const std::shared_ptr<RepositorySlot>& slot,
        const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot) const;
    // The stored snapshot no longer stands for the changes heard before its read: the next batch is read again.
    void forgetHeardBefore(const std::shared_ptr<RepositorySlot>& slot);
    // Drops the slot's history reads, completes and removes its write marker, and gives its change source when the
    // slot is still current.
    std::shared_ptr<IRepositoryChangeSource> endWrite(const std::shared_ptr<RepositorySlot>& slot);

private:
    bool canRead(const std::shared_ptr<RepositorySlot>& slot) const;

    mutable std::mutex mutex_;
    std::shared_ptr<RepositorySlot> current_;
    bool disposed_ = false;
};

} // namespace Orvo::Application
