/*
 * Checks cancellation from both ends: a CancellationSource requests it, and its tokens report it,
 * run callbacks or throw. The deadline test uses real time, so its waits are chosen to leave room
 * on a slow machine.
 */
#include "Domain/Errors/OrvoException.h"
#include "Domain/Threading/CancellationToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Orvo::Domain;
using namespace std::chrono_literals;

TEST(CancellationTokenTest, DefaultTokenNeverCancels)
{
    CancellationToken token;
    EXPECT_FALSE(token.canBeCanceled());
    EXPECT_FALSE(token.isCancellationRequested());
    EXPECT_NO_THROW(token.throwIfCancellationRequested());
}

TEST(CancellationTokenTest, CallbacksRunOnceAndLinkedSourcesFollowTheirParents)
{
    CancellationSource parent;
    auto linked = CancellationSource::linkedTo(parent.token());
    std::atomic<int> calls = 0;
    // The registration stays in a named variable so that it is still alive for both cancel calls
    // below.
    auto registration = linked.token().onCancelled([&] { ++calls; });
    parent.cancel();
    parent.cancel();
    EXPECT_TRUE(linked.isCancellationRequested());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_THROW(linked.token().throwIfCancellationRequested(), OperationCanceledException);

    // Cancelling the linked source leaves the parent alone.
    CancellationSource other;
    auto child = CancellationSource::linkedTo(other.token());
    child.cancel();
    EXPECT_FALSE(other.isCancellationRequested());
}

TEST(CancellationTokenTest, DeadlinesCancelAndCanBeMoved)
{
    CancellationSource source;
    source.cancelAfter(50ms);
    source.cancelAfter(10s); // restarted: the first deadline no longer counts
    // Waits well past the first deadline of 50 ms and far short of the second.
    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(source.isCancellationRequested());
    source.cancelAfter(20ms);
    // Polls for up to two seconds (200 waits of 10 ms) and stops as soon as the deadline fires.
    for (int i = 0; i < 200 && !source.isCancellationRequested(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(source.isCancellationRequested());
}
