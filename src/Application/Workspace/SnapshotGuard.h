#pragma once

#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Application {

// Runs a read that depends on the history of the snapshot the caller shows. It starts only while the open
// repository is readable (no write runs, not closed or disposed) and stores a snapshot with the same root, HEAD and
// branch; it runs through the slot's throttle with a token that the caller, the slot's retirement and every history
// change cancel; and its result is given only while that still holds. A refused or dropped read gives none; a read
// cancelled while it ran ends with OperationCanceledException; the read's own failures pass through unchanged.
//
// Plain values such as a bool or a count come back in a std::optional as well, so a refused question is never false
// or 0.
class SnapshotGuard {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    explicit SnapshotGuard(std::shared_ptr<const WorkspaceState> state)
        : state_(std::move(state))
    {
    }

    template <typename T>
    QCoro::Task<std::optional<T>> readAsync(Snapshot snapshot,
        std::function<QCoro::Task<T>(Domain::CancellationToken)> read, Domain::CancellationToken token) const
    {
        std::optional<WorkspaceState::HistoryRead> admitted = state_->tryBeginHistoryRead(snapshot, token);
        if (!admitted)
            co_return std::nullopt;
        const std::unique_ptr<Domain::CancellationSource> linked = std::move(admitted->linked);
        const Domain::CancellationToken linkedToken = linked->token();
        const std::shared_ptr<RepositorySlot> slot = std::move(admitted->slot);
        T result = co_await slot->coordinator().readAsync<T>(std::move(read), linkedToken);
        if (!state_->stillMatches(slot, snapshot, linkedToken))
            co_return std::nullopt;
        co_return std::optional<T>(std::move(result));
    }

    // The same with the reader that answers: none at once when there is no such reader.
    template <typename Reader, typename T>
    QCoro::Task<std::optional<T>> readAsync(std::shared_ptr<Reader> reader, Snapshot snapshot,
        std::function<QCoro::Task<T>(Reader&, Domain::CancellationToken)> read, Domain::CancellationToken token) const
    {
        if (!reader)
            co_return std::nullopt;
        std::function<QCoro::Task<T>(Domain::CancellationToken)> bound
            = [reader = std::move(reader), read = std::move(read)](
                  Domain::CancellationToken readToken) { return read(*reader, std::move(readToken)); };
        co_return co_await readAsync<T>(std::move(snapshot), std::move(bound), std::move(token));
    }

    // For a reader that may itself answer nothing: its nothing and a refused or dropped read are both none.
    template <typename Reader, typename T>
    QCoro::Task<std::optional<T>> readOptionalAsync(std::shared_ptr<Reader> reader, Snapshot snapshot,
        std::function<QCoro::Task<std::optional<T>>(Reader&, Domain::CancellationToken)> read,
        Domain::CancellationToken token) const
    {
        std::optional<std::optional<T>> answer = co_await readAsync<Reader, std::optional<T>>(
            std::move(reader), std::move(snapshot), std::move(read), std::move(token));
        if (!answer)
            co_return std::nullopt;
        co_return std::move(*answer);
    }

private:
    std::shared_ptr<const WorkspaceState> state_;
};

} // namespace Orvo::Application
