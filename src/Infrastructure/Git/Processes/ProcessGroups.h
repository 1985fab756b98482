#pragma once

#include <chrono>

namespace Orvo::Infrastructure::ProcessGroups {

// Process groups that this program ended and whose end has not been confirmed yet. A group is gone when no process
// of it is left; after SIGKILL that takes a moment (a process blocked in the kernel dies only when it returns).
// Cleaning up after a stopped git (deleting lock files it left) waits for that, since a process still running in
// the group could create a lock again right after.

// How long the end of one git run waits for its group to be gone.
inline constexpr std::chrono::milliseconds settleLimit { 2000 };

// Waits until the group is gone, up to the limit; a group still there is remembered as lingering. True when it is
// gone.
bool settle(long group, std::chrono::milliseconds limit = settleLimit);

// Waits until every lingering group is gone, up to the limit; true when none is left.
bool noneLingering(std::chrono::milliseconds limit);

// Counts, for the calling thread, the gits it ran that a signal this program did not send ended. A write runs its
// gits on one thread: a count that grew while it ran says that one of its own gits was killed and may have left its
// lock files behind.
void noteKilledElsewhere();
unsigned long killedElsewhereOnThisThread();

} // namespace Orvo::Infrastructure::ProcessGroups
