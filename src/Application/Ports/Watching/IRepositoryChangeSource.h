#pragma once

#include "Domain/Status/RepositoryChange.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace Orvo::Application {

// The changes of one watched repository, handed out one settled batch at a time.
class IRepositoryChangeSource {
public:
    virtual ~IRepositoryChangeSource() = default;

    // Records one changed repository path, or with none asks for a full re-read, and wakes a waiting reader.
    // Signals merge; after disposal they do nothing.
    virtual void signal(std::optional<QString> path) = 0;
    // The next settled batch. After disposal the wait fails with ObjectDisposedException; a cancelled token ends it
    // with OperationCanceledException.
    virtual QCoro::Task<Domain::RepositoryChange> readAsync(Domain::CancellationToken token) = 0;
    // Gives, once every change the system had noticed when it was called has reached the source, how many changes
    // the source has heard of by itself so far (not counting the signals given to it). The count only grows: the
    // same count later means no change was heard in between. None when the source cannot tell (it polls, it was
    // disposed, or it does not count).
    virtual QCoro::Task<std::optional<std::uint64_t>> settleAsync() { co_return std::nullopt; }
    // As settleAsync, but the count only when the source heard no change at or after since: every change it has
    // heard of then happened before since.
    virtual QCoro::Task<std::optional<std::uint64_t>> settleUnheardSinceAsync(std::chrono::steady_clock::time_point)
    {
        co_return std::nullopt;
    }
    // True while the source reads the repository again every few seconds because its file watcher failed.
    virtual bool isPolling() const = 0;
    // Stops watching. Safe to call twice.
    virtual void dispose() = 0;
};

} // namespace Orvo::Application
