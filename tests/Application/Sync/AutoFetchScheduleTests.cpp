// When the automatic fetch is due: the interval, the back-off after failures, the stop, window activations.

#include "Application/Sync/AutoFetchSchedule.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace Orvo::Tests {
namespace {

using Application::AutoFetchSchedule;
using Domain::AutoFetchInterval;
using namespace std::chrono_literals;

// Every instant in these tests is an offset from this fixed UTC moment. The schedule is handed the
// time with each call, so no test waits or reads a clock.
const QDateTime start(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

// Coarser durations convert to milliseconds implicitly, so the same helper takes 1min, 15s and
// 1min - 1ms, which lets a test ask one millisecond before a limit.
QDateTime after(std::chrono::milliseconds elapsed)
{
    return start.addMSecs(elapsed.count());
}

// The wait is counted from the last of the consecutive failures.
struct BackOffCase {
    int failures;
    std::chrono::minutes wait;
};

void PrintTo(const BackOffCase& backOffCase, std::ostream* out)
{
    *out << backOffCase.failures << " failures";
}

class AutoFetchBackOff : public testing::TestWithParam<BackOffCase> { };

TEST_P(AutoFetchBackOff, WaitsFromTheLastFailureWhateverTheInterval)
{
    const BackOffCase& backOffCase = GetParam();
    AutoFetchSchedule schedule;
    schedule.interval = AutoFetchInterval::FifteenMinutes;
    // This success is an hour old, well past the fifteen-minute interval, so only the back-off can
    // hold the fetch back.
    schedule.succeeded(start.addSecs(-3600));
    // Failures are a minute apart, the first at start. With three of them the last is at 2 minutes
    // and the wait is 5, so the fetch is not due at 6:59.999 and is due at 7:00.
    for (int failure = 0; failure < backOffCase.failures; ++failure)
        schedule.failed(after(1min * failure), false);
    const QDateTime last = after(1min * (backOffCase.failures - 1));

    EXPECT_FALSE(schedule.isDue(last.addMSecs(std::chrono::milliseconds(backOffCase.wait).count() - 1)));
    EXPECT_TRUE(schedule.isDue(last.addMSecs(std::chrono::milliseconds(backOffCase.wait).count())));
    // A window activation never fetches while failures are counted.
    EXPECT_FALSE(schedule.isDueOnActivation(last.addSecs(3600)));
}

// The wait stops growing at ten minutes: five and nine failures wait as long as four.
INSTANTIATE_TEST_SUITE_P(Failures, AutoFetchBackOff,
    testing::Values(BackOffCase { 1, 1min }, BackOffCase { 2, 2min }, BackOffCase { 3, 5min }, BackOffCase { 4, 10min },
        BackOffCase { 5, 10min }, BackOffCase { 9, 10min }));

TEST(AutoFetchScheduleTest, FetchesAtOnceWithoutASuccessThenOnceTheIntervalPassed)
{
    for (const AutoFetchInterval interval :
        { AutoFetchInterval::OneMinute, AutoFetchInterval::FiveMinutes, AutoFetchInterval::FifteenMinutes }) {
        SCOPED_TRACE(static_cast<int>(interval));
        AutoFetchSchedule schedule;
        schedule.interval = interval;
        EXPECT_TRUE(schedule.isDue(start));
        EXPECT_TRUE(schedule.isDueOnActivation(start));

        schedule.succeeded(start);
        // The enumerator's number is read as minutes, so the enum has to keep its values equal to
        // the intervals they name.
        const std::chrono::milliseconds minutes = std::chrono::minutes(static_cast<int>(interval));
        EXPECT_FALSE(schedule.isDue(after(minutes - 1ms)));
        EXPECT_TRUE(schedule.isDue(after(minutes)));
    }
}

TEST(AutoFetchScheduleTest, AnActivationFetchesOnlyFifteenSecondsAfterTheLastSuccess)
{
    AutoFetchSchedule schedule;
    // With the longest interval used here, a timed fetch would still be far off at fifteen
    // seconds, so the activation limit is shown not to depend on the interval.
    schedule.interval = AutoFetchInterval::FifteenMinutes;
    schedule.succeeded(start);
    EXPECT_FALSE(schedule.isDueOnActivation(after(14900ms)));
    EXPECT_TRUE(schedule.isDueOnActivation(after(15s)));
}

TEST(AutoFetchScheduleTest, OffAndStoppedNeverFetch)
{
    AutoFetchSchedule off;
    // A schedule without a success is otherwise due at once, so Off has to win over that.
    off.interval = AutoFetchInterval::Off;
    EXPECT_FALSE(off.isDue(start));
    EXPECT_FALSE(off.isDueOnActivation(start));

    AutoFetchSchedule stopped;
    stopped.failed(start, true);
    EXPECT_TRUE(stopped.isStopped);
    EXPECT_EQ(stopped.failureCount, 1);
    // A day is far beyond the longest back-off of ten minutes, so only the stop can explain the
    // refusal.
    EXPECT_FALSE(stopped.isDue(after(24h)));
    EXPECT_FALSE(stopped.isDueOnActivation(after(24h)));

    // An ordinary failure counts without stopping.
    AutoFetchSchedule failing;
    failing.failed(start, false);
    EXPECT_FALSE(failing.isStopped);
    EXPECT_TRUE(failing.isDue(after(1min)));
}

TEST(AutoFetchScheduleTest, AnOlderSuccessChangesNothingAndANewerOneClearsTheStop)
{
    AutoFetchSchedule schedule;
    schedule.succeeded(after(10min));
    schedule.failed(after(11min), true);

    // A success older than the recorded one is ignored as a whole: it moves neither the time nor
    // the failure count, and the stop stays.
    schedule.succeeded(after(9min));
    EXPECT_EQ(schedule.lastSuccess, after(10min));
    EXPECT_TRUE(schedule.isStopped);
    EXPECT_EQ(schedule.failureCount, 1);

    // The recorded instant again, given with another offset, is not older.
    schedule.succeeded(after(10min).toOffsetFromUtc(3600));
    EXPECT_EQ(schedule.lastSuccess, after(10min));
    // The failure was recorded at 11 minutes, after this success. Age is therefore judged against
    // the last success, not against the last failure.
    EXPECT_FALSE(schedule.isStopped);
    EXPECT_EQ(schedule.failureCount, 0);
}

TEST(AutoFetchScheduleTest, ResumingKeepsTheLastSuccess)
{
    AutoFetchSchedule schedule;
    schedule.succeeded(start);
    schedule.failed(after(30s), false);
    schedule.failed(after(2min), true);

    schedule.resume();
    EXPECT_EQ(schedule.failureCount, 0);
    EXPECT_FALSE(schedule.isStopped);
    EXPECT_EQ(schedule.lastSuccess, start);
    // Due from the earlier success, not from the resumption.
    EXPECT_FALSE(schedule.isDue(after(1min - 1ms)));
    // The interval is never set here, so this relies on a default of one minute. The failure at 2
    // minutes no longer delays anything once the count is back to zero.
    EXPECT_TRUE(schedule.isDue(after(1min)));
}

} // namespace
} // namespace Orvo::Tests
