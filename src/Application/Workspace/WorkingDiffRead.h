#pragma once

#include "Application/Workspace/RepositorySlot.h"
#include "Application/Workspace/WorkspaceState.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Application {

// A read of working-tree files for the snapshot the slot stored when it began. Its result is given only while
// exactly that snapshot object is still stored, no history invalidation happened and no write runs; otherwise none.
class WorkingDiffRead {
public:
    WorkingDiffRead(std::shared_ptr<const WorkspaceState> state, std::shared_ptr<RepositorySlot> slot,
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken historyToken)
        : state_(std::move(state))
        , slot_(std::move(slot))
        , snapshot_(std::move(snapshot))
        , token_(std::move(historyToken))
    {
    }

    const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot() const { return snapshot_; }
    // The slot's history token when the read began.
    const Domain::CancellationToken& token() const { return token_; }

    // Runs the read with the snapshot's root through the slot's throttle. A cancelled caller or a retired slot ends
    // it with OperationCanceledException.
    template <typename T>
    QCoro::Task<std::optional<T>> readAsync(
        std::function<QCoro::Task<T>(QString, Domain::CancellationToken)> read, Domain::CancellationToken token)
    {
        const Domain::CancellationSource linked = Domain::CancellationSource::linkedTo(token, slot_->lifetime());
        const Domain::CancellationToken linkedToken = linked.token();
        std::function<QCoro::Task<T>(Domain::CancellationToken)> rooted
            = [read = std::move(read), root = snapshot_->root](
                  Domain::CancellationToken readToken) { return read(root, std::move(readToken)); };
        T result = co_await slot_->coordinator().readAsync<T>(std::move(rooted), linkedToken);
        linkedToken.throwIfCancellationRequested();
        if (!state_->stillShows(slot_, snapshot_, token_))
            co_return std::nullopt;
        co_return std::optional<T>(std::move(result));
    }

private:
    std::shared_ptr<const WorkspaceState> state_;
    std::shared_ptr<RepositorySlot> slot_;
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot_;
    Domain::CancellationToken token_;
};

} // namespace Orvo::Application
