#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <memory>
#include <mutex>
#include <vector>

namespace Orvo::Application {

namespace Detail {
class Resumption;
}

// A one-shot completion that many coroutines can await; held by std::shared_ptr. complete() is idempotent and
// may be called from any thread, also under a caller's mutex: waiters resume later, each on its own thread,
// through queued calls.
class AsyncCompletion {
public:
    static std::shared_ptr<AsyncCompletion> create() { return std::make_shared<AsyncCompletion>(); }

    void complete();
    bool isCompleted() const;
    // Ends at once when already completed.
    QCoro::Task<> waitAsync();
    // The same, ended by Domain::OperationCanceledException when the token is or becomes cancelled first.
    QCoro::Task<> waitAsync(Domain::CancellationToken token);

private:
    class Wait;

    mutable std::mutex mutex_;
    bool completed_ = false;
    std::vector<std::shared_ptr<Detail::Resumption>> waiters_;
};

} // namespace Orvo::Application
