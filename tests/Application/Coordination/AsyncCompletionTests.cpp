/*
 * Checks how waits on a completion and on a delay end, and on which thread the waiting code goes
 * on. Completing or cancelling from any thread must not run a waiter on the spot: it goes on
 * later, through the event loop of the thread it waited on. The tests therefore first look at
 * isReady() while that loop has not run, and then let awaitOnThisThread run it and report failure
 * and thread. The parameterised cases set cancellation against completion or elapsed time, where
 * the first to come decides.
 */
#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/AsyncDelay.h"

#include "Application/Coordination/FailureChecks.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Orvo::Tests {
namespace {

using Application::AsyncCompletion;
using Application::delayAsync;
using Domain::CancellationSource;
using Domain::OperationCanceledException;
using namespace std::chrono_literals;

// Waits for the completion on the current thread, notes where it went on, then says so.
QCoro::Task<> noteResumption(
    std::shared_ptr<AsyncCompletion> awaited, std::atomic<QThread*>* resumedOn, std::shared_ptr<AsyncCompletion> noted)
{
    co_await awaited->waitAsync();
    // The thread is stored before `noted` completes, so whoever waited for `noted` can read the
    // value.
    resumedOn->store(QThread::currentThread());
    noted->complete();
}

// The shared pointers are taken by value and live on in the coroutine after this call returns.
// `resumedOn` is a plain pointer, so its target has to outlive the wait.
void startNoting(
    std::shared_ptr<AsyncCompletion> awaited, std::atomic<QThread*>* resumedOn, std::shared_ptr<AsyncCompletion> noted)
{
    // The task runs on by itself once dropped.
    noteResumption(std::move(awaited), resumedOn, std::move(noted));
}

TEST(AsyncCompletionTest, CompletionFromAnotherThreadResumesEveryWaiterLaterOnTheThreadItWaitedOn)
{
    const auto completion = AsyncCompletion::create();
    // Both tasks run up to their wait at once, so they are already waiting when the completion
    // comes.
    QCoro::Task<> first = completion->waitAsync();
    QCoro::Task<> second = completion->waitAsync();

    // A waiter on a worker thread with its own event loop.
    QThread worker;
    worker.start();
    QObject anchor;
    // The anchor has to live on the worker, because a queued call runs on the thread of its
    // receiver.
    anchor.moveToThread(&worker);
    std::atomic<QThread*> workerResumedOn { nullptr };
    const auto workerNoted = AsyncCompletion::create();
    // The blocking call returns after startNoting has run on the worker, so that waiter is
    // registered before the completion. It also keeps the captured references valid during the
    // call.
    QMetaObject::invokeMethod(
        &anchor, [&] { startNoting(completion, &workerResumedOn, workerNoted); }, Qt::BlockingQueuedConnection);

    // Completed twice, under the completing thread's own lock.
    std::mutex callersLock;
    // Code resumed inside complete() would run on this short-lived thread and under the caller's
    // lock. The second call must have no further effect, and the join puts both before the checks.
    std::thread([&] {
        std::lock_guard lock(callersLock);
        completion->complete();
        completion->complete();
    }).join();
    EXPECT_TRUE(completion->isCompleted());
    // The completion is set, but the event loop of this thread has not run since, so neither task
    // can have gone on yet.
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());

    const Settled<void> firstSettled = awaitOnThisThread(std::move(first));
    const Settled<void> secondSettled = awaitOnThisThread(std::move(second));
    EXPECT_EQ(firstSettled.resumedOn, QThread::currentThread());
    EXPECT_EQ(secondSettled.resumedOn, QThread::currentThread());
    EXPECT_FALSE(awaitOnThisThread(workerNoted->waitAsync()).failure);
    EXPECT_EQ(workerResumedOn.load(), &worker);
    // The loop is stopped and the thread waited for, since a QThread must not be destroyed while
    // it is running.
    worker.quit();
    worker.wait();

    // Awaiting a completed completion ends at once.
    EXPECT_TRUE(completion->waitAsync().isReady());
}

// The order of complete() and cancel() for one waiter. Just the two cancelled ends are expected to
// fail.
enum class CancellableWaitEnd { Completed, CompletedBeforeACancel, CanceledBefore, CanceledWhileWaiting };

struct CancellableWaitCase {
    std::string name;
    CancellableWaitEnd end;
};

void PrintTo(const CancellableWaitCase& test, std::ostream* out)
{
    *out << test.name;
}

class CancellableCompletionWait : public testing::TestWithParam<CancellableWaitCase> { };

TEST_P(CancellableCompletionWait, EndsWithWhicheverCameFirstAndLeavesOtherWaitersWaiting)
{
    const CancellableWaitEnd end = GetParam().end;
    const auto completion = AsyncCompletion::create();
    CancellationSource source;
    if (end == CancellableWaitEnd::CanceledBefore)
        source.cancel();
    QCoro::Task<> wait = completion->waitAsync(source.token());
    // This waiter has a token of its own whose source is never cancelled, so cancelling the first
    // must not touch it.
    QCoro::Task<> other = completion->waitAsync(CancellationSource().token());
    EXPECT_EQ(wait.isReady(), end == CancellableWaitEnd::CanceledBefore);
    if (end == CancellableWaitEnd::CanceledWhileWaiting)
        source.cancel();
    // In CompletedBeforeACancel both calls happen before the loop runs. The waiter has not resumed
    // yet, but its end is already settled, so the late cancel must not turn it into a failure.
    if (end == CancellableWaitEnd::Completed || end == CancellableWaitEnd::CompletedBeforeACancel)
        completion->complete();
    if (end == CancellableWaitEnd::CompletedBeforeACancel)
        source.cancel();

    const Settled<void> settled = awaitOnThisThread(std::move(wait));
    const bool canceled = end == CancellableWaitEnd::CanceledBefore || end == CancellableWaitEnd::CanceledWhileWaiting;
    EXPECT_EQ(failedWith<OperationCanceledException>(settled.failure), canceled);
    if (!canceled) {
        EXPECT_FALSE(settled.failure);
    }
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
    // The other waiter ends only with the completion.
    if (canceled) {
        EXPECT_FALSE(other.isReady());
    }
    // For the cancelled cases this is the first completion and frees the other waiter; for the
    // others it is a repeat without effect.
    completion->complete();
    EXPECT_FALSE(awaitOnThisThread(std::move(other)).failure);
}

INSTANTIATE_TEST_SUITE_P(Ends, CancellableCompletionWait,
    testing::Values(CancellableWaitCase { "Completed", CancellableWaitEnd::Completed },
        CancellableWaitCase { "CompletedBeforeACancel", CancellableWaitEnd::CompletedBeforeACancel },
        CancellableWaitCase { "CanceledBefore", CancellableWaitEnd::CanceledBefore },
        CancellableWaitCase { "CanceledWhileWaiting", CancellableWaitEnd::CanceledWhileWaiting }),
    CaseName());

enum class DelayEnd { Elapses, CanceledBefore, CanceledWhileWaiting, CanceledFromAnotherThread };

struct DelayCase {
    std::string name;
    DelayEnd end;
};

void PrintTo(const DelayCase& test, std::ostream* out)
{
    *out << test.name;
}

class AsyncDelayEnd : public testing::TestWithParam<DelayCase> { };

TEST_P(AsyncDelayEnd, EndsOnTheWaitingThread)
{
    const DelayEnd end = GetParam().end;
    CancellationSource source;
    if (end == DelayEnd::CanceledBefore)
        source.cancel();
    // A whole day cannot pass during the test, so in the cancelled cases the cancellation alone
    // can end the delay. One millisecond is enough for the case that elapses.
    QCoro::Task<> delay = delayAsync(end == DelayEnd::Elapses ? 1ms : std::chrono::milliseconds(24h), source.token());
    // A token cancelled beforehand ends the delay without a turn of the event loop; otherwise even
    // the short delay is still pending here.
    EXPECT_EQ(delay.isReady(), end == DelayEnd::CanceledBefore);
    if (end == DelayEnd::CanceledWhileWaiting)
        source.cancel();
    if (end == DelayEnd::CanceledFromAnotherThread)
        std::thread([&] { source.cancel(); }).join();

    const Settled<void> settled = awaitOnThisThread(std::move(delay));
    // A cancelled delay ends with an exception instead of returning early, so a caller cannot
    // mistake it for one that ran its time.
    EXPECT_EQ(failedWith<OperationCanceledException>(settled.failure), end != DelayEnd::Elapses);
    if (end == DelayEnd::Elapses) {
        EXPECT_FALSE(settled.failure);
    }
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

INSTANTIATE_TEST_SUITE_P(Ends, AsyncDelayEnd,
    testing::Values(DelayCase { "Elapses", DelayEnd::Elapses },
        DelayCase { "CanceledBefore", DelayEnd::CanceledBefore },
        DelayCase { "CanceledWhileWaiting", DelayEnd::CanceledWhileWaiting },
        DelayCase { "CanceledFromAnotherThread", DelayEnd::CanceledFromAnotherThread }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
