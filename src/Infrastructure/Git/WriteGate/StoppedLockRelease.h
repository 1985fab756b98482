#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"

namespace Orvo::Infrastructure {

// Deletes the lock files a stopped git of one write left, once that write's gits are over: when the caller's token
// was cancelled, or when a git this thread ran since the release was made was killed by a signal from elsewhere.
// Either way only once every process group this program ended is confirmed gone, since a git still dying could take
// a lock again. Made just before the write's first git, on the thread that runs its gits; releases at the latest when
// it goes out of scope.
class StoppedLockRelease {
public:
    // Nothing to release without a lock.
    StoppedLockRelease(const StoppedWriteLock* lock, const Domain::CancellationToken& token);
    ~StoppedLockRelease();
    StoppedLockRelease(const StoppedLockRelease&) = delete;
    StoppedLockRelease& operator=(const StoppedLockRelease&) = delete;

    // Releases now when a git was stopped; once only.
    void releaseIfStopped();
    // Whether a lock file of the watched paths is there: one that was there before the write, one a git that was not
    // stopped left, or one a lingering git may still hold.
    bool locked() const;

private:
    const StoppedWriteLock* lock_;
    const Domain::CancellationToken& token_;
    unsigned long killedBefore_;
    bool done_ = false;
};

} // namespace Orvo::Infrastructure
