/*
 * Checks that a Delivery starts its callback at each report without waiting for the task it gives
 * back, and keeps that task's failures to itself. A WriteProgressSink is then driven through the
 * IWriteProgress interface from another thread, to show that its delivery runs on the reporting
 * thread. The callbacks note what they saw in a Delivered owned by the test.
 */
#include "Application/Coordination/ProgressDelivery.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Support/TaskWaiting.h"

#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::AsyncCompletion;
using Application::ProgressDelivery::Delivery;
using Application::ProgressDelivery::WriteProgressSink;
using namespace Qt::StringLiterals;

// What the deliveries saw, from whatever thread they ran on.
struct Delivered {
    // Held by the callbacks while they write. The tests read without it, once the reports have
    // returned or the reporting thread was joined.
    std::mutex mutex;
    std::vector<int> values;
    std::vector<QString> texts;
    QThread* textThread = nullptr;
};

QCoro::Task<> deliverValue(Delivered* delivered, std::shared_ptr<AsyncCompletion> gate, int value)
{
    {
        // The block releases the lock before the co_await. Held across the wait, it would still be
        // locked when the next report comes in on the same thread.
        std::lock_guard lock(delivered->mutex);
        delivered->values.push_back(value);
    }
    // Negative values fail before any wait and odd positive ones after it: -2 throws at once, 1
    // once the gate opens, and 4 succeeds.
    if (value < 0)
        throw std::runtime_error("delivery failed at once");
    co_await gate->waitAsync();
    if (value % 2 == 1)
        throw std::runtime_error("delivery failed after waiting");
}

TEST(ProgressDeliveryTest, ReportsStartInOrderWithoutWaitingAndFailedDeliveriesStayWithTheDelivery)
{
    Delivered delivered;
    const auto gate = AsyncCompletion::create();
    const Delivery<int> delivery([&delivered, gate](int value) { return deliverValue(&delivered, gate, value); });

    for (const int value : { 1, -2, 3, 4 })
        delivery.report(value);
    // All four are noted while the gate is still closed, and the failure of -2 did not keep 3 and
    // 4 from starting.
    EXPECT_EQ(delivered.values, (std::vector { 1, -2, 3, 4 }));

    // The reports did not wait for their deliveries, which end when the gate opens; failures reach nobody.
    gate->complete();
    const Settled<void> failing = awaitOnThisThread(delivery.deliverAsync(5));
    EXPECT_FALSE(failing.failure);
    const Settled<void> failingAtOnce = awaitOnThisThread(delivery.deliverAsync(-6));
    EXPECT_FALSE(failingAtOnce.failure);
    const Settled<void> succeeding = awaitOnThisThread(delivery.deliverAsync(8));
    EXPECT_FALSE(succeeding.failure);
    EXPECT_EQ(delivered.values, (std::vector { 1, -2, 3, 4, 5, -6, 8 }));
}

QCoro::Task<> deliverText(Delivered* delivered, QString text)
{
    std::lock_guard lock(delivered->mutex);
    delivered->texts.push_back(std::move(text));
    delivered->textThread = QThread::currentThread();
    // The body does not suspend, so the lock may span all of it.
    co_return;
}

TEST(ProgressDeliveryTest, AWriteProgressSinkDeliversTheTextsGitReportsOnAPoolThread)
{
    Delivered delivered;
    WriteProgressSink sink(
        Delivery<QString>([&delivered](QString text) { return deliverText(&delivered, std::move(text)); }));
    Domain::IWriteProgress& progress = sink;

    QThread* reporter = nullptr;
    std::thread([&] {
        // Qt gives a std::thread a QThread object of its own when asked, so the pointers tell the
        // two threads apart.
        reporter = QThread::currentThread();
        progress.report(u"Receiving objects:  50% (1/2)"_s);
        progress.report(u"Receiving objects: 100% (2/2), done."_s);
    }).join();

    // The delivery runs where the report was made; the callback decides where the text is shown.
    EXPECT_EQ(delivered.texts,
        (std::vector { u"Receiving objects:  50% (1/2)"_s, u"Receiving objects: 100% (2/2), done."_s }));
    EXPECT_EQ(delivered.textThread, reporter);
    EXPECT_NE(reporter, QThread::currentThread());
}

} // namespace
} // namespace Orvo::Tests
