#pragma once

#include "Domain/Errors/OrvoException.h"
#include "Domain/Threading/CancellationToken.h"

#include <chrono>
#include <functional>

namespace Orvo::Infrastructure::ReadTimeout {

// Runs a read under a total time limit counted from its start, on the calling thread.
// The read gets a token that is cancelled when the limit is hit or the caller cancels;
// a cancellation while the caller's own token is not cancelled becomes TimeoutException,
// the caller's cancellation stays OperationCanceledException. A token already cancelled
// means the read never starts.
template <typename T>
T run(std::chrono::milliseconds limit, const std::function<T(const Domain::CancellationToken&)>& read,
    const Domain::CancellationToken& token)
{
    token.throwIfCancellationRequested();
    const Domain::CancellationSource linked = Domain::CancellationSource::linkedTo(token);
    linked.cancelAfter(limit);
    try {
        return read(linked.token());
    } catch (const Domain::OperationCanceledException&) {
        if (!token.isCancellationRequested())
            throw Domain::TimeoutException();
        throw;
    }
}

} // namespace Orvo::Infrastructure::ReadTimeout
