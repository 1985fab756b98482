/*
 * Checks that an Operation runs one work at a time. A call made while it is busy is dropped
 * without calling its work, and a run leaves the operation idle again whether it gave a value,
 * failed or was cancelled. The works are held open by an AsyncCompletion gate or by a long delay
 * on the operation's token, so a test can look at the busy state midway before it lets the work
 * end and collects the value or failure with awaitOnThisThread.
 */
#include "Application/Coordination/Operation.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/AsyncDelay.h"
#include "Application/Coordination/FailureChecks.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace Orvo::Tests {
namespace {

using Application::AsyncCompletion;
using Application::Operation;
using Domain::CancellationToken;
using namespace std::chrono_literals;

// The gate is a by-value parameter, so the coroutine's own frame keeps it alive while suspended. A
// capture would live in the calling lambda, which may be gone by then.
QCoro::Task<int> valueAfter(std::shared_ptr<AsyncCompletion> gate, int value)
{
    co_await gate->waitAsync();
    co_return value;
}

// A work that notes its token and waits until the token is cancelled.
QCoro::Task<> waitUntilCanceled(CancellationToken token, CancellationToken* seen)
{
    *seen = token;
    // The delay is far longer than a test runs, so in practice only the token ends it, by a
    // failure.
    co_await Application::delayAsync(24h, token);
}

QCoro::Task<> failAfter(std::shared_ptr<AsyncCompletion> gate)
{
    co_await gate->waitAsync();
    throw Domain::InvalidOperationException(QStringLiteral("The work failed."));
}

TEST(OperationTest, ARunAskedForWhileBusyIsDroppedAndTheValueFormGivesNone)
{
    Operation operation;
    QSignalSpy busyChanged(&operation, &Operation::isBusyChanged);
    const auto gate = AsyncCompletion::create();
    QCoro::Task<std::optional<int>> running
        = operation.runValueAsync<int>([gate](CancellationToken) { return valueAfter(gate, 7); });
    // Busy before anyone awaits the task: the run starts inside the call.
    EXPECT_TRUE(operation.isBusy());
    EXPECT_EQ(busyChanged.count(), 1);

    int droppedCalls = 0;
    QCoro::Task<> dropped = operation.runAsync([&droppedCalls](CancellationToken) -> QCoro::Task<> {
        // The task below would stay open for good, so a ready task and a count of 0 both show that
        // this work was not called.
        ++droppedCalls;
        return AsyncCompletion::create()->waitAsync();
    });
    EXPECT_TRUE(dropped.isReady());
    const Settled<std::optional<int>> droppedValue
        = awaitOnThisThread(operation.runValueAsync<int>([gate](CancellationToken) { return valueAfter(gate, 8); }));
    // The outer optional says that the task ended with a value; the inner one is the operation's
    // answer, empty for a dropped run and 7 for the one that ran.
    ASSERT_TRUE(droppedValue.value);
    EXPECT_EQ(*droppedValue.value, std::nullopt);

    gate->complete();
    const Settled<std::optional<int>> ran = awaitOnThisThread(std::move(running));
    EXPECT_EQ(ran.value, std::optional(std::optional(7)));
    EXPECT_FALSE(operation.isBusy());
    // One change to busy and one back to idle; the dropped runs add none.
    EXPECT_EQ(busyChanged.count(), 2);
    EXPECT_EQ(droppedCalls, 0);
}

enum class WorkEnd { CanceledByTheOperation, FailsAfterWaiting, FailsAtOnce };

struct WorkEndCase {
    std::string name;
    WorkEnd end;
};

void PrintTo(const WorkEndCase& test, std::ostream* out)
{
    *out << test.name;
}

class OperationWorkEnd : public testing::TestWithParam<WorkEndCase> { };

TEST_P(OperationWorkEnd, TheFailureReachesTheCallerAfterTheOperationWentIdle)
{
    const WorkEnd end = GetParam().end;
    Operation operation;
    // Filled in by the work when it is called, so that runs() can be asked about the very token
    // the operation gave out.
    CancellationToken seen;
    const auto gate = AsyncCompletion::create();
    Operation::Work work;
    switch (end) {
    case WorkEnd::CanceledByTheOperation:
        work = [&seen](CancellationToken token) { return waitUntilCanceled(token, &seen); };
        break;
    case WorkEnd::FailsAfterWaiting:
        work = [gate, &seen](CancellationToken token) {
            seen = token;
            return failAfter(gate);
        };
        break;
    case WorkEnd::FailsAtOnce:
        // With no co_await or co_return this lambda is a plain function, so its exception leaves
        // the call itself. The operation must still deliver it through the task that runAsync
        // returns.
        work = [&seen](CancellationToken token) -> QCoro::Task<> {
            seen = token;
            throw Domain::InvalidOperationException(QStringLiteral("The work failed."));
        };
        break;
    }
    QCoro::Task<> running = operation.runAsync(work);

    if (end == WorkEnd::FailsAtOnce) {
        EXPECT_TRUE(running.isReady());
    } else {
        EXPECT_TRUE(operation.isBusy());
        EXPECT_TRUE(operation.runs(seen));
        EXPECT_FALSE(operation.runs(CancellationToken()));
    }
    if (end == WorkEnd::CanceledByTheOperation) {
        operation.cancel();
        // Cancelling lets go of the token at once, although the work has yet to unwind.
        EXPECT_FALSE(operation.runs(seen));
        // Busy until the work returns.
        EXPECT_TRUE(operation.isBusy());
    }
    // Only FailsAfterWaiting is waiting here. The open gate also lets the final run below pass
    // straight through to its value 3.
    gate->complete();
    const Settled<void> settled = awaitOnThisThread(std::move(running));

    if (end == WorkEnd::CanceledByTheOperation) {
        EXPECT_TRUE(failedWith<Domain::OperationCanceledException>(settled.failure));
    } else {
        EXPECT_TRUE(failedWith<Domain::InvalidOperationException>(settled.failure));
    }
    EXPECT_FALSE(operation.isBusy());
    EXPECT_FALSE(operation.runs(seen));
    // The next run is not dropped.
    const Settled<std::optional<int>> next
        = awaitOnThisThread(operation.runValueAsync<int>([gate](CancellationToken) { return valueAfter(gate, 3); }));
    EXPECT_EQ(next.value, std::optional(std::optional(3)));
}

INSTANTIATE_TEST_SUITE_P(Ends, OperationWorkEnd,
    testing::Values(WorkEndCase { "CanceledByTheOperation", WorkEnd::CanceledByTheOperation },
        WorkEndCase { "FailsAfterWaiting", WorkEnd::FailsAfterWaiting },
        WorkEndCase { "FailsAtOnce", WorkEnd::FailsAtOnce }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
