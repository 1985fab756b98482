/*
 * Runs reads under a time limit and checks which exception ends them: the limit gives a
 * TimeoutException, the caller's own cancellation an OperationCanceledException. The reads range
 * from a plain lambda to a real child process, and each gets its stop signal through the token
 * that run passes in.
 */
#include "Infrastructure/Git/Processes/ReadTimeout.h"

#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Orvo::Infrastructure;
using namespace std::chrono_literals;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::OperationCanceledException;
using Orvo::Domain::TimeoutException;

namespace {

// A read that runs until its token is cancelled.
int untilCancelled(const CancellationToken& token)
{
    while (!token.isCancellationRequested())
        std::this_thread::sleep_for(1ms);
    token.throwIfCancellationRequested();
    return 0;
}

TEST(ReadTimeoutTest, ReturnsTheValueOfAReadWithinTheLimit)
{
    EXPECT_EQ(ReadTimeout::run<int>(10s, [](const CancellationToken&) { return 42; }, {}), 42);
}

TEST(ReadTimeoutTest, TheLimitBecomesATimeOutAndTheCallersCancellationStaysOne)
{
    CancellationSource caller;
    EXPECT_THROW(ReadTimeout::run<int>(30ms, untilCancelled, caller.token()), TimeoutException);
    // The limit must stop the read without cancelling the caller's source, which the next step
    // uses again.
    EXPECT_FALSE(caller.isCancellationRequested());

    caller.cancelAfter(30ms);
    EXPECT_THROW(ReadTimeout::run<int>(10s, untilCancelled, caller.token()), OperationCanceledException);

    bool started = false;
    // The source is still cancelled from the step before, so run has to throw before it calls the
    // read at all.
    EXPECT_THROW(ReadTimeout::run<int>(
                     10s, [&](const CancellationToken&) { return started = true; }, caller.token()),
        OperationCanceledException);
    EXPECT_FALSE(started);
}

TEST(ReadTimeoutTest, CoversAWholeGitRun)
{
    Orvo::Tests::StandInPrograms programs;
    // The script outlasts the limit by far, so the test ends early only if the token reaches the
    // process.
    GitProcessRunner runner(programs.script("git", "sleep 600\n"));
    EXPECT_THROW(ReadTimeout::run<GitResult>(100ms,
                     [&](const CancellationToken& token) { return runner.run(programs.folder(), {}, token); }, {}),
        TimeoutException);
}

} // namespace
