/*
 * Pins the choices for automatic fetching and the tooltip of the fetch button. The options carry
 * their minutes as enum values, and the tooltip depends on the chosen interval and on a flag for
 * an earlier sign-in failure. That flag takes precedence, which also decides whether an unknown
 * interval is an error.
 */
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/AutoFetchText.h"
#include "Support/CaseNames.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

TEST(AutoFetchTextTest, OffersTheFourIntervalsInOrder)
{
    QList<int> minutes;
    QStringList labels;
    for (const AutoFetchOption& option : AutoFetchText::options()) {
        // The enum value is the number of minutes itself, with 0 for off, so renumbering the enum
        // would change the interval it stands for.
        minutes.append(static_cast<int>(option.interval));
        labels.append(option.label);
    }
    EXPECT_EQ(minutes, QList<int>({ 0, 1, 5, 15 }));
    EXPECT_EQ(labels, QStringList({ "Off", "Every minute", "Every 5 minutes", "Every 15 minutes" }));
    // Compares addresses: a lookup has to return the entry of the shared list and not a copy of
    // it.
    EXPECT_EQ(&AutoFetchText::option(AutoFetchInterval::FiveMinutes), &AutoFetchText::options()[2]);
}

TEST(AutoFetchTextTest, AnIntervalOutsideTheListIsRefused)
{
    // The value 7 lies between two offered intervals and is refused, not rounded to 5.
    EXPECT_THROW(AutoFetchText::option(static_cast<AutoFetchInterval>(7)), ArgumentOutOfRangeException);
    EXPECT_THROW(AutoFetchText::fetchTip(static_cast<AutoFetchInterval>(7), false), ArgumentOutOfRangeException);
}

class AutoFetchTips : public Orvo::Tests::TextCaseTest { };

TEST_P(AutoFetchTips, AreExact)
{
    check();
}

// Names no interval, so the stopped cases below can all expect the same sentence.
const QString stopped
    = QStringLiteral("Fetch (Ctrl+Shift+F) · automatic fetch stopped after a sign-in failure; Fetch resumes it");

// With the flag set the interval is not looked up at all: 7 gives the stopped sentence here,
// although the same value throws when the flag is false. Off gets that sentence too.
INSTANTIATE_TEST_SUITE_P(AutoFetch, AutoFetchTips,
    testing::Values(TextCase { "Off", [] { return AutoFetchText::fetchTip(AutoFetchInterval::Off, false); },
                        "Fetch (Ctrl+Shift+F)" },
        TextCase { "OneMinute", [] { return AutoFetchText::fetchTip(AutoFetchInterval::OneMinute, false); },
            "Fetch (Ctrl+Shift+F) · Orvo also fetches every minute" },
        TextCase { "FiveMinutes", [] { return AutoFetchText::fetchTip(AutoFetchInterval::FiveMinutes, false); },
            "Fetch (Ctrl+Shift+F) · Orvo also fetches every 5 minutes" },
        TextCase { "FifteenMinutes", [] { return AutoFetchText::fetchTip(AutoFetchInterval::FifteenMinutes, false); },
            "Fetch (Ctrl+Shift+F) · Orvo also fetches every 15 minutes" },
        TextCase { "OffStopped", [] { return AutoFetchText::fetchTip(AutoFetchInterval::Off, true); }, stopped },
        TextCase { "FiveMinutesStopped", [] { return AutoFetchText::fetchTip(AutoFetchInterval::FiveMinutes, true); },
            stopped },
        TextCase { "OutOfRangeStopped", [] { return AutoFetchText::fetchTip(static_cast<AutoFetchInterval>(7), true); },
            stopped }),
    Orvo::Tests::CaseName());

} // namespace
