/*
 * Checks that the semaphore hands its places to waiters in arrival order and that a cancelled wait
 * leaves no place lost or counted twice. Waiters are started first and queue up; places are then
 * released, or waits cancelled, from this thread or another. The waiters go on later through the
 * event loop of this thread, so the tests look at isReady() before awaitOnThisThread runs it. The
 * counts of free places and waiters at the end show that the balance is right.
 */
#include "Application/Coordination/AsyncSemaphore.h"

#include "Application/Coordination/FailureChecks.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/TaskWaiting.h"

#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace Orvo::Tests {
namespace {

using Application::AsyncSemaphore;
using Domain::CancellationSource;
using Domain::OperationCanceledException;
using namespace Qt::StringLiterals;

// Runs the call on a thread of its own and waits for it to end.
void onAnotherThread(const std::function<void()>& call)
{
    // The join makes the call finish before this returns, so the calls may capture locals by
    // reference and their effects are visible afterwards.
    std::thread(call).join();
}

// The name is a copy, since the coroutine outlives the call. The semaphore and the list are
// references and must outlive the task. The list needs no lock because the waiters resume on the
// test's thread.
QCoro::Task<> takeAndNote(AsyncSemaphore& semaphore, QString name, QStringList& order)
{
    co_await semaphore.waitAsync({});
    order.append(name);
}

// `releaseFrom` is handed the release as a call and decides on which thread to run it, so one test
// body serves both cases.
struct ReleaseCase {
    std::string name;
    std::function<void(const std::function<void()>&)> releaseFrom;
};

void PrintTo(const ReleaseCase& test, std::ostream* out)
{
    *out << test.name;
}

class AsyncSemaphoreRelease : public testing::TestWithParam<ReleaseCase> { };

TEST_P(AsyncSemaphoreRelease, GivesPlacesInArrivalOrderAndResumesEachWaiterLaterOnItsOwnThread)
{
    // No place is free at the start, so the three waiters queue in the order they are started.
    AsyncSemaphore semaphore(0);
    QStringList order;
    QCoro::Task<> first = takeAndNote(semaphore, u"first"_s, order);
    QCoro::Task<> second = takeAndNote(semaphore, u"second"_s, order);
    QCoro::Task<> third = takeAndNote(semaphore, u"third"_s, order);
    EXPECT_EQ(semaphore.waiting(), 3);

    GetParam().releaseFrom([&] { semaphore.release(); });
    // The waiter resumes through a queued call, never inside release().
    EXPECT_FALSE(first.isReady());
    const Settled<void> firstSettled = awaitOnThisThread(std::move(first));
    EXPECT_FALSE(firstSettled.failure);
    EXPECT_EQ(firstSettled.resumedOn, QThread::currentThread());
    EXPECT_EQ(order, QStringList { u"first"_s });
    // One release gives one place: the second waiter stays queued even though the event loop has
    // run.
    EXPECT_FALSE(second.isReady());

    // Both places are given before the loop runs again. Awaiting just the third must then find the
    // second already finished, which shows that the order holds for releases in quick succession
    // too.
    GetParam().releaseFrom([&] {
        semaphore.release();
        semaphore.release();
    });
    const Settled<void> thirdSettled = awaitOnThisThread(std::move(third));
    EXPECT_EQ(thirdSettled.resumedOn, QThread::currentThread());
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(order, (QStringList { u"first"_s, u"second"_s, u"third"_s }));
    // Three releases met three waiters, so no place is left over.
    EXPECT_EQ(semaphore.available(), 0);
    EXPECT_EQ(semaphore.waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, AsyncSemaphoreRelease,
    testing::Values(ReleaseCase { "ThisThread", [](const std::function<void()>& release) { release(); } },
        ReleaseCase { "AnotherThread", onAnotherThread }),
    CaseName());

// The last moment is the narrow one: the place is already assigned, but the waiter has not resumed
// to use it.
enum class CancelMoment { BeforeTheWait, WhileWaiting, WhileWaitingFromAnotherThread, AfterItsPlaceWasGiven };

struct CancelCase {
    std::string name;
    CancelMoment moment;
};

void PrintTo(const CancelCase& test, std::ostream* out)
{
    *out << test.name;
}

class AsyncSemaphoreCancel : public testing::TestWithParam<CancelCase> { };

// One place, held; a cancellable waiter; a waiter behind it. However the cancellation comes, the cancelled wait
// ends on this thread with a cancellation and takes no place: the next release reaches the waiter behind.
TEST_P(AsyncSemaphoreCancel, EndsTheWaitWithoutTakingAPlace)
{
    const CancelMoment moment = GetParam().moment;
    AsyncSemaphore semaphore(1);
    // Takes the single place without waiting, so the later waits have to queue.
    QCoro::Task<> holder = semaphore.waitAsync({});
    ASSERT_TRUE(holder.isReady());
    CancellationSource source;
    if (moment == CancelMoment::BeforeTheWait)
        source.cancel();
    QCoro::Task<> canceled = semaphore.waitAsync(source.token());
    QCoro::Task<> behind = semaphore.waitAsync({});

    switch (moment) {
    case CancelMoment::BeforeTheWait: EXPECT_TRUE(canceled.isReady()); break;
    case CancelMoment::WhileWaiting: source.cancel(); break;
    case CancelMoment::WhileWaitingFromAnotherThread: onAnotherThread([&] { source.cancel(); }); break;
    // The release gives the place to the first waiter, and the cancel comes before that waiter
    // resumes. The place must then pass on to the waiter behind instead of being lost with the
    // cancelled wait.
    case CancelMoment::AfterItsPlaceWasGiven:
        semaphore.release();
        source.cancel();
        break;
    }
    if (moment != CancelMoment::BeforeTheWait) {
        EXPECT_FALSE(canceled.isReady());
    }

    const Settled<void> canceledSettled = awaitOnThisThread(std::move(canceled));
    EXPECT_TRUE(failedWith<OperationCanceledException>(canceledSettled.failure));
    EXPECT_EQ(canceledSettled.resumedOn, QThread::currentThread());
    // In the skipped case the place was released in the switch above. A second release would leave
    // one place free, and the check for zero below would fail.
    if (moment != CancelMoment::AfterItsPlaceWasGiven)
        semaphore.release();
    const Settled<void> behindSettled = awaitOnThisThread(std::move(behind));
    EXPECT_FALSE(behindSettled.failure);
    EXPECT_EQ(semaphore.available(), 0);
    EXPECT_EQ(semaphore.waiting(), 0);
    // The waiter behind held the one place. Giving it back brings the count to the initial 1, so
    // the cancellation neither lost nor added a place.
    semaphore.release();
    EXPECT_EQ(semaphore.available(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, AsyncSemaphoreCancel,
    testing::Values(CancelCase { "BeforeTheWait", CancelMoment::BeforeTheWait },
        CancelCase { "WhileWaiting", CancelMoment::WhileWaiting },
        CancelCase { "WhileWaitingFromAnotherThread", CancelMoment::WhileWaitingFromAnotherThread },
        CancelCase { "AfterItsPlaceWasGiven", CancelMoment::AfterItsPlaceWasGiven }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
