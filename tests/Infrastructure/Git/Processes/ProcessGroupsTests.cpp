#include "Infrastructure/Git/Processes/ProcessGroups.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Orvo::Infrastructure;

namespace {

using namespace std::chrono_literals;

TEST(ProcessGroupsTest, AGroupWithALiveProcessLingersUntilItIsGone)
{
    const pid_t leader = ::fork();
    ASSERT_GE(leader, 0);
    if (leader == 0) {
        ::setsid();
        for (;;)
            ::pause();
    }
    // The child is its group's leader once setsid ran; until then the group does not exist yet.
    while (::getpgid(leader) != leader)
        std::this_thread::sleep_for(1ms);

    EXPECT_FALSE(ProcessGroups::settle(leader, 20ms));
    EXPECT_FALSE(ProcessGroups::noneLingering(20ms));

    ::kill(-leader, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(leader, &status, 0), leader);
    EXPECT_TRUE(ProcessGroups::noneLingering(5s));
    EXPECT_TRUE(ProcessGroups::settle(leader));
}

} // namespace
