/*
 * Checks how reads share a limited number of places. A ReadThrottle takes a place from its
 * AsyncSemaphore before it calls a read and gives it back when the read ends, fails or is
 * cancelled, so a third read waits while two are under way. An OperationCoordinator adds a
 * lifetime: disposing it cancels the read in flight and refuses later ones, while a caller's token
 * ends just that caller's read. Call counters show whether a read was started; gates and endless
 * delays decide when it ends.
 */
#include "Application/Coordination/OperationCoordinator.h"
#include "Application/Coordination/ReadThrottle.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/AsyncDelay.h"
#include "Application/Coordination/FailureChecks.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvo::Tests {
namespace {

using Application::AsyncCompletion;
using Application::AsyncSemaphore;
using Application::OperationCoordinator;
using Application::ReadThrottle;
using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::OperationCanceledException;
using namespace std::chrono_literals;

using Read = std::function<QCoro::Task<int>(CancellationToken)>;

// The gate comes first for both outcomes, so a failing read holds its place until the test opens
// the gate, just as a good one does.
QCoro::Task<int> readAfter(std::shared_ptr<AsyncCompletion> gate, int value, bool fails)
{
    co_await gate->waitAsync();
    if (fails)
        throw Domain::IOException();
    co_return value;
}

// A read that counts its calls and gives its value once the gate opens (or fails then).
Read gatedRead(std::shared_ptr<AsyncCompletion> gate, int value, int* calls, bool fails = false)
{
    // A plain lambda, so the count rises as soon as the throttle calls the read, not when the read
    // finishes. The counter is a test's local and must outlive the calls.
    return [gate = std::move(gate), value, calls, fails](CancellationToken) {
        ++*calls;
        return readAfter(gate, value, fails);
    };
}

QCoro::Task<int> readUntilCanceled(CancellationToken token)
{
    // Only the token is expected to end this wait, and it does so by a failure; the value below
    // merely completes the coroutine.
    co_await Application::delayAsync(24h, token);
    co_return 0;
}

Read endlessRead(int* calls)
{
    return [calls](CancellationToken token) {
        ++*calls;
        return readUntilCanceled(token);
    };
}

// What becomes of a read that queues behind two others holding both places.
enum class ThirdRead {
    StartsWhenTheFirstEnds,
    StartsWhenTheFirstFails,
    CanceledWhileWaiting,
    CanceledFromAnotherThread
};

struct ThirdReadCase {
    std::string name;
    ThirdRead third;
};

void PrintTo(const ThirdReadCase& test, std::ostream* out)
{
    *out << test.name;
}

class ReadThrottleThirdRead : public testing::TestWithParam<ThirdReadCase> { };

TEST_P(ReadThrottleThirdRead, WaitsForAPlaceOfTheFirstTwo)
{
    const ThirdRead third = GetParam().third;
    const auto semaphore = std::make_shared<AsyncSemaphore>(2);
    const ReadThrottle throttle(semaphore);
    const auto firstGate = AsyncCompletion::create();
    const auto secondGate = AsyncCompletion::create();
    int firstCalls = 0;
    int secondCalls = 0;
    int thirdCalls = 0;
    const bool firstFails = third == ThirdRead::StartsWhenTheFirstFails;
    QCoro::Task<int> first = throttle.runAsync<int>(gatedRead(firstGate, 1, &firstCalls, firstFails), {});
    QCoro::Task<int> second = throttle.runAsync<int>(gatedRead(secondGate, 2, &secondCalls), {});
    CancellationSource thirdSource;
    QCoro::Task<int> thirdRead = throttle.runAsync<int>(endlessRead(&thirdCalls), thirdSource.token());
    // The first two reads were called at once; the third has been asked for but not called, as no
    // place is left.
    EXPECT_EQ(firstCalls + secondCalls, 2);
    EXPECT_EQ(thirdCalls, 0);
    EXPECT_EQ(semaphore->available(), 0);

    switch (third) {
    case ThirdRead::StartsWhenTheFirstEnds:
    case ThirdRead::StartsWhenTheFirstFails: {
        firstGate->complete();
        const Settled<int> firstSettled = awaitOnThisThread(std::move(first));
        // The two sides must agree: an IOException in the failing case and none in the other. The
        // value is then empty or 1 to match.
        EXPECT_EQ(firstFails, failedWith<Domain::IOException>(firstSettled.failure));
        EXPECT_EQ(firstSettled.value, firstFails ? std::nullopt : std::optional(1));
        // The place given back reaches the third read through a call already posted to this thread.
        QCoreApplication::processEvents();
        EXPECT_EQ(thirdCalls, 1);
        // The third read is endless, so once started it has to be cancelled or the await below
        // would not finish.
        thirdSource.cancel();
        break;
    }
    case ThirdRead::CanceledWhileWaiting: thirdSource.cancel(); break;
    // The join makes sure the cancellation was requested before the test goes on. The waiting task
    // must nevertheless resume on this thread, which resumedOn checks below.
    case ThirdRead::CanceledFromAnotherThread: std::thread([&] { thirdSource.cancel(); }).join(); break;
    }

    const Settled<int> thirdSettled = awaitOnThisThread(std::move(thirdRead));
    EXPECT_TRUE(failedWith<OperationCanceledException>(thirdSettled.failure));
    EXPECT_EQ(thirdSettled.resumedOn, QThread::currentThread());
    if (third == ThirdRead::CanceledWhileWaiting || third == ThirdRead::CanceledFromAnotherThread) {
        // Never started, and it gave back no place it did not take.
        EXPECT_EQ(thirdCalls, 0);
        // The first two reads still hold both places. A count of 1 here would let one read too
        // many start later.
        EXPECT_EQ(semaphore->available(), 0);
        firstGate->complete();
        EXPECT_EQ(awaitOnThisThread(std::move(first)).value, std::optional(1));
    }
    secondGate->complete();
    EXPECT_EQ(awaitOnThisThread(std::move(second)).value, std::optional(2));
    // Both places are back however the first and third reads ended; a lost one would slow all
    // later reads.
    EXPECT_EQ(semaphore->available(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, ReadThrottleThirdRead,
    testing::Values(ThirdReadCase { "StartsWhenTheFirstEnds", ThirdRead::StartsWhenTheFirstEnds },
        ThirdReadCase { "StartsWhenTheFirstFails", ThirdRead::StartsWhenTheFirstFails },
        ThirdReadCase { "CanceledWhileWaiting", ThirdRead::CanceledWhileWaiting },
        ThirdReadCase { "CanceledFromAnotherThread", ThirdRead::CanceledFromAnotherThread }),
    CaseName());

// The read in flight is started first and awaited only after disposal, so its end can come from
// the coordinator alone: it was given an empty caller token.
TEST(OperationCoordinatorTest, DisposingEndsTheReadsInFlightAndCancelsEveryLaterRead)
{
    OperationCoordinator coordinator;
    int calls = 0;
    QCoro::Task<int> inFlight = coordinator.readAsync<int>(endlessRead(&calls), {});
    EXPECT_EQ(calls, 1);

    const Settled<void> disposed = awaitOnThisThread(coordinator.disposeAsync());
    EXPECT_FALSE(disposed.failure);
    EXPECT_TRUE(coordinator.lifetime().isCancellationRequested());
    const Settled<int> ended = awaitOnThisThread(std::move(inFlight));
    EXPECT_TRUE(failedWith<OperationCanceledException>(ended.failure));
    EXPECT_EQ(ended.resumedOn, QThread::currentThread());

    // The gate of this read is not opened, so the await can end only because the coordinator
    // refuses it, which the count of 0 confirms.
    int laterCalls = 0;
    const Settled<int> later
        = awaitOnThisThread(coordinator.readAsync<int>(gatedRead(AsyncCompletion::create(), 1, &laterCalls), {}));
    EXPECT_TRUE(failedWith<OperationCanceledException>(later.failure));
    EXPECT_EQ(laterCalls, 0);
}

TEST(OperationCoordinatorTest, TheCallersTokenEndsOneReadAndTwoRunAtOnce)
{
    OperationCoordinator coordinator;
    CancellationSource caller;
    int calls = 0;
    QCoro::Task<int> canceled = coordinator.readAsync<int>(endlessRead(&calls), caller.token());
    const auto gate = AsyncCompletion::create();
    QCoro::Task<int> second = coordinator.readAsync<int>(gatedRead(gate, 2, &calls), {});
    QCoro::Task<int> third = coordinator.readAsync<int>(gatedRead(gate, 3, &calls), {});
    // One counter serves all three reads. It stands at 2 while the cancelled and the second read
    // hold the places, and reaches 3 once the third gets one.
    EXPECT_EQ(calls, 2);

    caller.cancel();
    EXPECT_TRUE(failedWith<OperationCanceledException>(awaitOnThisThread(std::move(canceled)).failure));
    // A caller's cancellation must not reach the shared lifetime, or it would end the other two
    // reads as well.
    EXPECT_FALSE(coordinator.lifetime().isCancellationRequested());
    gate->complete();
    EXPECT_EQ(awaitOnThisThread(std::move(second)).value, std::optional(2));
    EXPECT_EQ(awaitOnThisThread(std::move(third)).value, std::optional(3));
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace Orvo::Tests
