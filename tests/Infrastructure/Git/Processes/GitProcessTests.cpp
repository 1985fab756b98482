#include "Infrastructure/Git/Processes/GitProcess.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandLine.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace Orvo::Infrastructure;
using namespace std::chrono_literals;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::OperationCanceledException;
using Orvo::Tests::groupEnds;
using Orvo::Tests::StandInPrograms;

namespace {

GitStartInfo startInfo(const StandInPrograms& programs, const QByteArray& body)
{
    return GitCommandLine(programs.script("git", body)).create(programs.folder(), {}, std::nullopt, false);
}

TEST(GitProcessTest, TerminateOnAnExitedProcessDoesNothing)
{
    StandInPrograms programs;
    auto process = GitProcess::launch(startInfo(programs, "exit 5\n"), std::nullopt, {});
    process->waitForExit({});
    process->terminate();
    EXPECT_TRUE(process->hasExited());
    EXPECT_FALSE(process->wasTerminated());
    EXPECT_EQ(process->exitCode(), 5);
}

TEST(GitProcessTest, ExitCodesOfEndedProcesses)
{
    StandInPrograms programs;
    // Ended by us: 1.
    auto ended = GitProcess::launch(startInfo(programs, "sleep 600\n"), std::nullopt, {});
    ended->terminate();
    ended->terminate();
    ended->waitForExit({});
    EXPECT_TRUE(ended->wasTerminated());
    EXPECT_EQ(ended->exitCode(), GitProcess::terminatedExitCode);

    // Ended by a signal from elsewhere: reported as a shell does.
    auto killed = GitProcess::launch(startInfo(programs, "kill -9 $$\n"), std::nullopt, {});
    killed->waitForExit({});
    EXPECT_FALSE(killed->wasTerminated());
    EXPECT_EQ(killed->exitCode(), 128 + 9);
}

TEST(GitProcessTest, CancellingTheWaitLeavesTheProcessToTheToken)
{
    StandInPrograms programs;
    CancellationSource wait;
    auto process = GitProcess::launch(startInfo(programs, "sleep 600\n"), std::nullopt, {});
    wait.cancelAfter(50ms);
    EXPECT_THROW(process->waitForExit(wait.token()), OperationCanceledException);
    EXPECT_FALSE(process->hasExited());
    EXPECT_FALSE(process->wasTerminated());
}

TEST(GitProcessTest, DisposalEndsWhatIsLeftOfTheGroupAfterGitExited)
{
    StandInPrograms programs;
    qint64 group = 0;
    {
        auto process = GitProcess::launch(
            startInfo(programs, "sleep 600 >/dev/null 2>&1 &\necho $! > \"$(dirname \"$0\")/grandchild\"\n"),
            std::nullopt, {});
        group = process->processId();
        process->waitForExit({});
        ASSERT_GT(programs.waitForNumber("grandchild"), 0);
        EXPECT_FALSE(Orvo::Tests::liveGroupMembers(group).isEmpty());
        process->terminate(); // git has exited: nothing to do
        EXPECT_FALSE(process->wasTerminated());
    }
    EXPECT_TRUE(groupEnds(group));
}

TEST(GitProcessTest, TheTokenEndsTheGroupFromAnotherThread)
{
    StandInPrograms programs;
    CancellationSource source;
    auto process = GitProcess::launch(startInfo(programs, "sleep 600 &\nwait\n"), std::nullopt, source.token());
    source.cancelAfter(30ms);
    process->waitForExit({});
    EXPECT_TRUE(process->wasTerminated());
    EXPECT_EQ(process->exitCode(), GitProcess::terminatedExitCode);
    EXPECT_TRUE(groupEnds(process->processId()));
}

// While it lives, children that exit are reaped by the kernel, not left for a wait.
class IgnoredChildSignals {
public:
    IgnoredChildSignals()
    {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGCHLD, &ignore, &previous_);
    }
    IgnoredChildSignals(const IgnoredChildSignals&) = delete;
    IgnoredChildSignals& operator=(const IgnoredChildSignals&) = delete;
    ~IgnoredChildSignals() { ::sigaction(SIGCHLD, &previous_, nullptr); }

private:
    struct sigaction previous_ { };
};

TEST(GitProcessTest, TerminateEndsTheGroupWhenGitCannotBeWaitedFor)
{
    StandInPrograms programs;
    IgnoredChildSignals ignored;
    auto process = GitProcess::launch(
        startInfo(programs, "sleep 600 >/dev/null 2>&1 &\necho $! > \"$(dirname \"$0\")/grandchild\"\n"), std::nullopt,
        {});
    const qint64 group = process->processId();
    ASSERT_GT(programs.waitForNumber("grandchild"), 0);
    process->waitForExit({});
    ASSERT_FALSE(Orvo::Tests::liveGroupMembers(group).isEmpty());
    // Git is gone without leaving an exit status to wait for; what it started still runs.
    process->terminate();
    EXPECT_TRUE(groupEnds(group));
}

TEST(GitProcessTest, AGroupCheckWithoutAGroupIdFails)
{
    // A stand-in that never recorded its group leaves -1 behind; no process has that group.
    EXPECT_FALSE(groupEnds(-1));
    EXPECT_FALSE(groupEnds(0));
}

} // namespace
