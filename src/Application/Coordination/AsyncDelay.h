#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <chrono>

namespace Orvo::Application {

// Waits for the delay on this thread's event loop. Ends with Domain::OperationCanceledException when the token is
// or becomes cancelled; a cancellation from another thread resumes the waiter on its own thread.
QCoro::Task<> delayAsync(std::chrono::milliseconds delay, Domain::CancellationToken token);

} // namespace Orvo::Application
