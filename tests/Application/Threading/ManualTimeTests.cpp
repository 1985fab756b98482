/*
 * Starts three waits on a clock that moves only by hand and checks, through the number each leaves
 * behind, that a wait ends by reaching its time or by its token.
 */
#include "Domain/Errors/OrvoException.h"
#include "Support/ManualTime.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Tests::ManualTime;

namespace {

using namespace std::chrono_literals;

// How a wait on the manual clock ended: 0 not yet, 1 elapsed, 2 cancelled.
QCoro::Task<> wait(ManualTime& time, std::chrono::milliseconds delay, CancellationToken token, int& ended)
{
    try {
        co_await time.delayAsync(delay, std::move(token));
        ended = 1;
    } catch (const Orvo::Domain::OperationCanceledException&) {
        ended = 2;
    }
}

void settle()
{
    // A single pass may not be enough, as handling one event can post the next.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

TEST(ManualTimeTest, AWaitEndsOnlyWhenTheClockReachesItsTimeOrItsTokenIsCancelled)
{
    ManualTime time;
    const QDateTime start = time.utcNow();
    const CancellationSource cancel;
    int short_ = 0;
    int long_ = 0;
    int cancelled = 0;
    const QCoro::Task<> first = wait(time, 200ms, {}, short_);
    const QCoro::Task<> second = wait(time, 5s, {}, long_);
    const QCoro::Task<> third = wait(time, 5s, cancel.token(), cancelled);

    time.advance(199ms);
    settle();
    EXPECT_EQ(short_, 0);
    time.advance(1ms);
    settle();
    EXPECT_EQ(short_, 1);
    EXPECT_EQ(long_, 0);

    cancel.cancel();
    settle();
    EXPECT_EQ(cancelled, 2);
    // The clock already stands at 200 ms, so the five-second wait has 4.8 s left and is passed in
    // one jump.
    time.advance(10s);
    settle();
    EXPECT_EQ(long_, 1);
    // 199 + 1 + 10000 ms. The cancelled wait must not stay pending either.
    EXPECT_EQ(time.utcNow(), start.addMSecs(10200));
    EXPECT_EQ(time.pending(), 0);
}

} // namespace
