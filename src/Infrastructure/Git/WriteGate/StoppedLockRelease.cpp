/*
 * Decides once whether a write's git was stopped, by the token or by a change in this thread's
 * kill count since construction, and then lets the StoppedWriteLock delete the new locks.
 */
#include "Infrastructure/Git/WriteGate/StoppedLockRelease.h"

#include "Infrastructure/Git/Processes/ProcessGroups.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

namespace Orvo::Infrastructure {

StoppedLockRelease::StoppedLockRelease(const StoppedWriteLock* lock, const Domain::CancellationToken& token)
    : lock_(lock)
    , token_(token)
    , killedBefore_(ProcessGroups::killedElsewhereOnThisThread())
{
}

StoppedLockRelease::~StoppedLockRelease()
{
    releaseIfStopped();
}

void StoppedLockRelease::releaseIfStopped()
{
    if (!lock_ || done_)
        return;
    // Set before the wait, so when groups still linger the destructor does not wait and try a
    // second time.
    done_ = true;
    const bool stopped
        = token_.isCancellationRequested() || ProcessGroups::killedElsewhereOnThisThread() != killedBefore_;
    if (stopped && ProcessGroups::noneLingering(VerifiedGitOperation::groupsGoneLimit))
        lock_->release();
}

bool StoppedLockRelease::locked() const
{
    return lock_ && !lock_->currentLocks().isEmpty();
}

} // namespace Orvo::Infrastructure
