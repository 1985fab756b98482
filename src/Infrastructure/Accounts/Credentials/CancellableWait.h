#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/Descriptor.h"

#include <poll.h>

namespace Orvo::Infrastructure {

// Waits for a descriptor to become ready, or for a while, until a cancellation token fires: the token's
// callback wakes the waiting thread through an event descriptor, so no thread needs an event loop.
class CancellableWait {
public:
    explicit CancellableWait(const Domain::CancellationToken& token);
    CancellableWait(const CancellableWait&) = delete;
    CancellableWait& operator=(const CancellableWait&) = delete;
    ~CancellableWait();

    // Returns when the descriptor has one of the events (or an error or hang-up); throws
    // OperationCanceledException when the token fires first.
    void until(int fd, short events) const;
    // Returns after the milliseconds have passed; throws OperationCanceledException when the token fires first.
    void pause(int milliseconds) const;

private:
    void waitFor(int fd, short events, int timeout) const;

    Domain::CancellationToken token_;
    Descriptor wake_;
    Domain::CancellationRegistration registration_;
};

} // namespace Orvo::Infrastructure
