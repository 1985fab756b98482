#include "Infrastructure/Git/Processes/ProcessGroups.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <thread>

namespace Orvo::Infrastructure::ProcessGroups {

namespace {

std::mutex lingeringMutex;
std::set<long> lingering;
thread_local unsigned long killedElsewhere = 0;

// No process of the group is left. A group whose processes this program may not signal still exists.
bool isGone(long group)
{
    return ::kill(static_cast<pid_t>(-group), 0) != 0 && errno == ESRCH;
}

// Polls until the test holds or the limit passes, with short, growing pauses.
template <typename Test> bool waitFor(Test test, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::microseconds pause { 100 };
    for (;;) {
        if (test())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds { 20000 });
    }
}

} // namespace

bool settle(long group, std::chrono::milliseconds limit)
{
    if (waitFor([group] { return isGone(group); }, limit))
        return true;
    std::lock_guard lock(lingeringMutex);
    lingering.insert(group);
    return false;
}

bool noneLingering(std::chrono::milliseconds limit)
{
    return waitFor(
        [] {
            std::lock_guard lock(lingeringMutex);
            std::erase_if(lingering, [](long group) { return isGone(group); });
            return lingering.empty();
        },
        limit);
}

void noteKilledElsewhere()
{
    ++killedElsewhere;
}

unsigned long killedElsewhereOnThisThread()
{
    return killedElsewhere;
}

} // namespace Orvo::Infrastructure::ProcessGroups
