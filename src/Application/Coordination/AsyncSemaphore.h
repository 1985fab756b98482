#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <memory>

namespace Orvo::Application {

// A counting semaphore for coroutines. Places are given in the order the waits began; a waiter resumes on its
// own thread through a queued call, never inside release() or a cancellation callback, so a wait that has to wait
// needs that thread's event loop running. Thread-safe.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int places);

    // Takes a place, waiting while none is free. A cancelled token (before or during the wait) ends it with
    // Domain::OperationCanceledException and takes no place.
    QCoro::Task<> waitAsync(Domain::CancellationToken token);
    // Gives a place back: to the longest waiter, else to the free places.
    void release();
    int available() const;
    // How many waits are under way.
    int waiting() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Orvo::Application
