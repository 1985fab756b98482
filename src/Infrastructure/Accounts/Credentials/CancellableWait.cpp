/*
 * Blocks in `poll` on a caller's descriptor together with an event descriptor that the
 * cancellation callback makes readable. Both public waits go through `waitFor`, which checks the
 * token before and after each poll.
 */
#include "Infrastructure/Accounts/Credentials/CancellableWait.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>

namespace Orvo::Infrastructure {

CancellableWait::CancellableWait(const Domain::CancellationToken& token)
    : token_(token)
    , wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wake_.get() < 0)
        throw Domain::SystemException(Domain::SystemErrors::text(errno));
    const int wake = wake_.get();
    // Registered last, once the descriptor exists; the callback captures its number, not this
    // object. Nothing reads the counter back, so the wake-up stays visible to later polls.
    registration_ = token_.onCancelled([wake] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    });
}

CancellableWait::~CancellableWait()
{
    // The callback may be running on another thread: unregistering waits for it before the descriptor closes.
    registration_.dispose();
}

void CancellableWait::until(int fd, short events) const
{
    waitFor(fd, events, -1);
}

void CancellableWait::pause(int milliseconds) const
{
    waitFor(-1, 0, milliseconds);
}

void CancellableWait::waitFor(int fd, short events, int timeout) const
{
    for (;;) {
        token_.throwIfCancellationRequested();
        pollfd fds[2]
            = { { .fd = wake_.get(), .events = POLLIN, .revents = 0 }, { .fd = fd, .events = events, .revents = 0 } };
        const int ready = ::poll(fds, fd >= 0 ? 2 : 1, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        }
        token_.throwIfCancellationRequested();
        // Zero means the timeout passed, which cannot happen for `until` with its timeout of -1.
        // For `pause` the second entry is not polled and its `revents` stays 0.
        if (ready == 0 || fds[1].revents != 0)
            return;
    }
}

} // namespace Orvo::Infrastructure
