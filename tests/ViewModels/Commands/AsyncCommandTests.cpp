// Asynchronous commands: no overlapping runs unless allowed, the enabled state raised around a run, and a failed
// run handed to the unhandled-failure handler instead of Qt's event loop.

#include "Application/Coordination/AsyncCompletion.h"
#include "Support/CaseNames.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/CapturedFailures.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Commands/UnhandledFailures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::AsyncCompletion;
using ViewModels::AsyncCommand;
using ViewModels::RelayCommand;

// Runs that wait until the test lets them end, each on its own gate.
class HeldRuns {
public:
    // A QCoro task starts running when it is called, so the gate is stored and the run counted
    // before the caller gets control back. The test can therefore read started right after
    // execute().
    QCoro::Task<> runAsync()
    {
        const std::shared_ptr<AsyncCompletion> gate = AsyncCompletion::create();
        gates.push_back(gate);
        ++started;
        co_await gate->waitAsync();
        ++ended;
    }

    // Opens the gates, then keeps the event loop going until as many runs have ended as were
    // started, so the checks that follow do not see a run halfway through its end.
    void releaseAll()
    {
        for (const std::shared_ptr<AsyncCompletion>& gate : gates)
            gate->complete();
        runUntil([this] { return ended == started; });
    }

    std::vector<std::shared_ptr<AsyncCompletion>> gates;
    int started = 0;
    int ended = 0;
};

struct OverlapCase {
    std::string name;
    AsyncCommand::Overlap overlap;
    // Runs started by three clicks while the first is unfinished.
    int runs;
    // canExecute while a run is unfinished.
    bool enabledWhileRunning;
    // canExecuteChanged raised over the whole test.
    int enabledChanges;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name in failure
// messages instead of dumping its bytes.
void PrintTo(const OverlapCase& overlapCase, std::ostream* out)
{
    *out << overlapCase.name;
}

class AsyncCommandOverlap : public testing::TestWithParam<OverlapCase> { };

TEST_P(AsyncCommandOverlap, RefusesOrAllowsARunWhileTheLastIsUnfinished)
{
    const OverlapCase& overlapCase = GetParam();
    // Declared before the command, whose action refers to it, so it is destroyed after the
    // command.
    HeldRuns runs;
    AsyncCommand command([&runs] { return runs.runAsync(); }, {}, overlapCase.overlap);
    QSignalSpy enabled(&command, &AsyncCommand::canExecuteChanged);
    QSignalSpy running(&command, &AsyncCommand::isRunningChanged);
    ASSERT_TRUE(command.canExecute());

    command.execute();
    EXPECT_TRUE(command.isRunning());
    EXPECT_EQ(command.canExecute(), overlapCase.enabledWhileRunning);
    EXPECT_EQ(command.isEnabled(), overlapCase.enabledWhileRunning);
    // Two more clicks while the first run waits at its gate: Refused stays at 1 started run,
    // Allowed reaches 3.
    command.execute();
    command.execute();
    EXPECT_EQ(runs.started, overlapCase.runs);

    runs.releaseAll();
    EXPECT_FALSE(command.isRunning());
    EXPECT_TRUE(command.canExecute());
    // Refused turns the command off when the run starts and on again when it ends, which makes 2
    // changes. Allowed leaves it on throughout, which makes 0.
    EXPECT_EQ(enabled.count(), overlapCase.enabledChanges);
    // isRunning went on with the first run and off with the last.
    EXPECT_EQ(running.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, AsyncCommandOverlap,
    testing::Values(OverlapCase { .name = "Refused",
                        .overlap = AsyncCommand::Overlap::Refused,
                        .runs = 1,
                        .enabledWhileRunning = false,
                        .enabledChanges = 2 },
        OverlapCase { .name = "Allowed",
            .overlap = AsyncCommand::Overlap::Allowed,
            .runs = 3,
            .enabledWhileRunning = true,
            .enabledChanges = 0 }),
    CaseName());

TEST(AsyncCommandTest, AGuardThatDoesNotHoldKeepsTheCommandFromRunning)
{
    int runs = 0;
    bool allowed = false;
    AsyncCommand command(
        [&runs](const QVariant& parameter) -> QCoro::Task<> {
            // Adds the parameter instead of counting calls, so the total tells which call got
            // through.
            runs += parameter.toInt();
            co_return;
        },
        [&allowed](const QVariant& parameter) { return allowed && parameter.toInt() > 0; });

    // 5 is refused because allowed is still false, 0 because the guard wants more than zero, and 2
    // passes both. The sum is 2; had the first call run as well it would be 7.
    command.execute(5);
    allowed = true;
    command.execute(0);
    command.execute(2);

    EXPECT_EQ(runs, 2);
}

TEST(AsyncCommandTest, AFailedRunReachesTheHandlerOnceItHasEnded)
{
    CapturedFailures failures;
    // Starts as true so that the check at the end passes only if the report came in and found the
    // command already stopped.
    bool runningWhenReported = true;
    const std::shared_ptr<AsyncCompletion> gate = AsyncCompletion::create();
    // Captures of a coroutine lambda live in the lambda object and not in the coroutine's frame;
    // the gate is read here before the first suspension.
    AsyncCommand command([gate]() -> QCoro::Task<> {
        co_await gate->waitAsync();
        throw std::runtime_error("the run failed");
    });
    failures.onReport([&] { runningWhenReported = command.isRunning(); });

    command.execute();
    EXPECT_TRUE(failures.seen().empty());
    gate->complete();
    ASSERT_TRUE(runUntil([&] { return !failures.seen().empty(); }));

    ASSERT_EQ(failures.seen().size(), 1U);
    // Both texts go through failureText, so the comparison does not depend on how that helper
    // words a runtime_error.
    EXPECT_EQ(failureText(failures.seen().front()),
        failureText(std::make_exception_ptr(std::runtime_error("the run failed"))));
    EXPECT_FALSE(runningWhenReported);
    EXPECT_TRUE(command.canExecute());
}

TEST(AsyncCommandTest, ARunAwaitedByItsCallerCompletesWithoutFailingWhenTheRunFailed)
{
    CapturedFailures failures;
    // The unreachable co_return is what makes this lambda a coroutine. Without it the exception
    // would leave the call itself instead of being stored in the task.
    AsyncCommand command([]() -> QCoro::Task<> {
        throw std::logic_error("failed at once");
        co_return;
    });

    const Settled<bool> settled = awaitCompletion(command.executeAsync());

    // The caller's wait ends normally with a value; the failure went to the handler, once, and is
    // not delivered a second time through the task.
    EXPECT_TRUE(settled.value.has_value());
    EXPECT_EQ(settled.failure, nullptr);
    ASSERT_EQ(failures.seen().size(), 1U);
    EXPECT_FALSE(command.isRunning());
}

TEST(RelayCommandTest, RunsOnlyWhenItsGuardHoldsAndHandsAFailureToTheHandler)
{
    CapturedFailures failures;
    QStringList ran;
    RelayCommand command(
        [&ran](const QVariant& parameter) {
            if (parameter.toString() == QStringLiteral("fail"))
                throw std::runtime_error("the action failed");
            ran.append(parameter.toString());
        },
        [](const QVariant& parameter) { return !parameter.toString().isEmpty(); });

    // The empty text is stopped by the guard, "row" is recorded, and "fail" passes the guard and
    // throws. The exception does not come out of execute(), or the test would end there.
    command.execute(QString());
    command.execute(QStringLiteral("row"));
    command.execute(QStringLiteral("fail"));

    EXPECT_EQ(ran, QStringList { QStringLiteral("row") });
    EXPECT_EQ(failures.seen().size(), 1U);
    EXPECT_TRUE(command.canExecute(QStringLiteral("row")));
    // Without an argument the guard gets an invalid QVariant, whose text is empty, so it refuses.
    EXPECT_FALSE(command.canExecute());
}

// Without a handler of its own the failure ends the process through std::terminate, as the failure being handled,
// so the terminate handler (the crash log in the application) can write it.
[[noreturn]] void reportCurrentFailure()
{
    // Rethrowing is the way to reach the exception's type and its text from inside a terminate
    // handler.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "terminated with: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "terminated without a failure\n");
    }
    // A terminate handler must not return. _Exit ends the process at once, without static
    // destructors or exit handlers, and 3 is the code the death test looks for.
    std::_Exit(3);
}

TEST(UnhandledFailuresDeathTest, TheDefaultEndsTheProcessWithTheFailureAsTheOneBeingHandled)
{
    // In this style the child process runs the test binary anew up to this statement, instead of
    // going on from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the replaced terminate handler does not reach the
    // other tests. The last argument is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            std::set_terminate(reportCurrentFailure);
            ViewModels::UnhandledFailures::report(std::make_exception_ptr(std::runtime_error("left unhandled")));
        },
        testing::ExitedWithCode(3), "terminated with: left unhandled");
}

} // namespace
} // namespace Orvo::Tests
