/*
 * Tests relative ages, clock and date stamps, size and count formatting, and the common failure
 * sentences. Ages are measured against a fixed moment passed in by the test, so results do not
 * depend on when it runs. One test also changes the process locale and time zone, and has to put
 * both back for the tests that follow.
 */
#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/RelativeTime.h"

#include "Support/CaseNames.h"
#include "Support/ScopedEnvironment.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Orvo::Domain;
using Orvo::Tests::ScopedEnvironment;

namespace {

const QDateTime now(QDate(2024, 3, 7), QTime(14, 5), Qt::UTC);

// A positive number lies in the past and a negative one in the future, since the test subtracts it
// from the reference time.
struct DescribeCase {
    std::string name;
    qint64 secondsBefore;
    QString text;
};

// Prints the name and span of a failing case in place of raw bytes.
[[maybe_unused]] void PrintTo(const DescribeCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.secondsBefore << " s before";
}

class RelativeTimeDescribeTest : public testing::TestWithParam<DescribeCase> { };

TEST_P(RelativeTimeDescribeTest, WordsTheSpan)
{
    EXPECT_EQ(RelativeTime::describe(now.addSecs(-GetParam().secondsBefore), now), GetParam().text);
}

constexpr qint64 hour = 3600;
constexpr qint64 day = 86400;

// The cases sit at the edges where the unit changes, and values round down: 13.9 days is 13 days,
// 59 days is 8 weeks and 729 days is still 1 year. "Yesterday" here depends on the span, not the
// calendar: 47 hours before 14:05 on the 7th is already the 5th.
INSTANTIATE_TEST_SUITE_P(Spans, RelativeTimeDescribeTest,
    testing::Values(DescribeCase { "59s", 59, "just now" }, DescribeCase { "60s", 60, "1 minute ago" },
        DescribeCase { "future", -2 * hour, "just now" }, DescribeCase { "59min", 59 * 60, "59 minutes ago" },
        DescribeCase { "1h", hour, "1 hour ago" }, DescribeCase { "25h", 25 * hour, "yesterday" },
        DescribeCase { "47h", 47 * hour, "yesterday" }, DescribeCase { "48h", 48 * hour, "2 days ago" },
        DescribeCase { "13_9d", 13 * day + 9 * day / 10, "13 days ago" },
        DescribeCase { "14d", 14 * day, "2 weeks ago" }, DescribeCase { "59d", 59 * day, "8 weeks ago" },
        DescribeCase { "60d", 60 * day, "2 months ago" }, DescribeCase { "364d", 364 * day, "12 months ago" },
        DescribeCase { "365d", 365 * day, "1 year ago" }, DescribeCase { "729d", 729 * day, "1 year ago" }),
    Orvo::Tests::CaseName());

TEST(RelativeTimeTest, MillisecondsShortOfAMinuteAreJustNow)
{
    // 59.9 seconds must not be rounded up to a full minute.
    EXPECT_EQ(RelativeTime::describe(now.addMSecs(-59900), now), "just now");
}

TEST(RelativeTimeTest, StampsUseTheTimesOwnOffset)
{
    // The time carries an offset of five hours, and 09:04 is printed as it stands, not converted
    // to UTC (04:04) or to local time.
    const QDateTime time(QDate(2024, 3, 7), QTime(9, 4), Qt::OffsetFromUTC, 5 * 3600);
    EXPECT_EQ(RelativeTime::clock(time), "09:04");
    EXPECT_EQ(RelativeTime::stamp(time), "2024-03-07 09:04");
}

// The computer's culture has "," as decimal separator and "." to group digits, and its own time zone:
// the texts stay invariant and the calendar phrases follow the local day.
TEST(RelativeTimeTest, InvariantUnderAnotherCultureAndLocalCalendar)
{
    // A default-constructed QLocale takes the current default, which is kept here for restoring
    // later.
    const QLocale before;
    {
        ScopedEnvironment environment;
        environment.set("LC_ALL", "de_DE.UTF-8");
        environment.set("TZ", "Europe/Berlin");
        // Makes the C library read the new TZ value before local times are computed.
        tzset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

        // Sizes use steps of 1024, so 1536 bytes are 1.5 KB, with a point despite the German
        // locale.
        EXPECT_EQ(Counted::size(1536), "1.5 KB");
        EXPECT_EQ(Counted::size(1610612736), "1.5 GB");
        EXPECT_EQ(Counted::grouped(1000), "1,000");
        EXPECT_EQ(Counted::of(12345, "file"), "12345 files");

        // In March Berlin is one hour ahead of UTC: now is 00:30 local on the 7th.
        const QDateTime localNow(QDate(2024, 3, 6), QTime(23, 30), Qt::UTC);
        const QDateTime lateYesterday(QDate(2024, 3, 6), QTime(22, 50), Qt::UTC);
        const QDateTime afterMidnight(QDate(2024, 3, 6), QTime(23, 10), Qt::UTC);
        // 22:50 UTC is 23:50 in Berlin on the 6th, only 40 minutes before the reference but on the
        // previous local day. The opened text says "Yesterday" for that, while the fetched text
        // gives the full date.
        EXPECT_EQ(RelativeTime::opened(lateYesterday, localNow), "Yesterday 23:50");
        EXPECT_EQ(RelativeTime::fetched(lateYesterday, localNow), "2024-03-06 23:50");
        EXPECT_EQ(RelativeTime::opened(afterMidnight, localNow), "Today 00:10");
        EXPECT_EQ(RelativeTime::fetched(afterMidnight, localNow), "00:10");
        EXPECT_EQ(RelativeTime::opened(lateYesterday.addDays(-5), localNow), "2024-03-01 23:50");
        EXPECT_EQ(RelativeTime::localDay(afterMidnight), "2024-03-07");
        // Twenty days and twenty minutes hold two whole weeks.
        EXPECT_EQ(RelativeTime::describe(afterMidnight.addDays(-20), localNow), "2 weeks ago");
        QLocale::setDefault(before);
    }
    // Runs after the block so that the environment object is already destroyed and the C library
    // rereads TZ as it then stands.
    tzset();
}

TEST(FailuresTest, SentencesShareOnePattern)
{
    const std::pair<QString, QString> table[] = {
        { Failures::listNotRead(), "The list could not be read. Refresh and try again." },
        { Failures::detailsNotRead(), "The repository's details could not be read. Refresh and try again." },
        { Failures::commitNotCherryPicked(), "The commit could not be cherry-picked. Refresh and try again." },
        { Failures::conflictNotReopened(), "The conflict could not come back. Refresh and try again." },
        { Failures::mergePreviewNotRead(), "What the merge would do could not be read. Refresh and try again." },
        { Failures::upstreamNotRead(), "The upstream could not be read. Refresh and try again." },
        { Failures::switchNotStarted("main"), "The switch to main could not start. Refresh and try again." },
    };
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);
    // Comparing addresses shows that repeated calls return a reference to the same object instead
    // of building the sentence anew.
    EXPECT_EQ(&Failures::pushNotStarted(), &Failures::pushNotStarted());
}

} // namespace
