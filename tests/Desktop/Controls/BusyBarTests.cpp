// The busy bar in a small view over a clock that moves only when the test says so: it shows at once when work
// starts, and when the work ends it hides only at the end of the sweep in progress (whole cycles from the moment it
// was shown), unless work started again meanwhile.

#include "Desktop/Controls/BusyBarTiming.h"
#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Themes/Theme.h"
#include "Support/ManualTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

const QString busyView = uR"(
Item {
    id: page
    property bool working: false
    property int cycle: 1000
    BusyBar {
        objectName: "bar"
        width: 300
        isActive: page.working
        cycle: page.cycle
    }
}
)"_s;

class BusyBarTest : public ::testing::Test {
protected:
    BusyBarTest() { Desktop::BusyBarTiming::useTime(time); }
    ~BusyBarTest() override { Desktop::BusyBarTiming::useTime(nullptr); }

    QQuickItem& bar() const { return rig.named(u"bar"_s); }
    bool shown() const { return bar().isVisible(); }
    void work(bool working)
    {
        rig.set("working", working);
        QCoreApplication::processEvents();
    }
    // Moves the clock on, then lets what fell due run.
    void advance(milliseconds by)
    {
        time->advance(by);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    ControlRig rig { busyView };
};

// Work that ran for a while, and when the bar is seen to hide, both counted from the moment it was shown.
struct BusyCase {
    const char* name;
    int cycle;
    int workFor;
    int hidesAt;
};

void PrintTo(const BusyCase& c, std::ostream* out)
{
    *out << c.name;
}

class BusyBarHideTest : public BusyBarTest, public ::testing::WithParamInterface<BusyCase> { };

TEST_P(BusyBarHideTest, HidesAtTheEndOfTheSweepInProgress)
{
    const BusyCase& c = GetParam();
    rig.set("cycle", c.cycle);
    EXPECT_FALSE(shown());
    work(true);
    EXPECT_TRUE(shown());
    advance(milliseconds(c.workFor));
    work(false);
    if (c.hidesAt == c.workFor) {
        EXPECT_FALSE(shown());
        return;
    }
    EXPECT_TRUE(shown());
    advance(milliseconds(c.hidesAt - c.workFor - 1));
    EXPECT_TRUE(shown()) << "1 ms before " << c.hidesAt << " ms";
    advance(milliseconds(1));
    EXPECT_FALSE(shown()) << "at " << c.hidesAt << " ms";
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyBarHideTest,
    ::testing::Values(BusyCase { "ShortWorkShowsOneWholeSweep", 1000, 300, 1000 },
        BusyCase { "WorkEndingMidSweepWaitsForItsEnd", 1000, 2400, 3000 },
        BusyCase { "WorkEndingMidSecondSweepWaitsForThatSweep", 1000, 2300, 3000 },
        BusyCase { "WorkEndingExactlyAtASweepsEndHidesAtOnce", 1000, 2000, 2000 },
        BusyCase { "AZeroCycleCountsAsOneMillisecond", 0, 5, 5 },
        BusyCase { "AZeroCycleEndingBetweenMillisecondsWaitsForTheNext", 0, 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusyBarTest, WorkStartingAgainDuringAPendingHideKeepsTheBarWithoutRestartingTheSweep)
{
    work(true);
    advance(milliseconds(300));
    work(false);
    advance(milliseconds(500));
    ASSERT_TRUE(bar().property("hidePending").toBool());
    QSignalSpy restarts(&bar(), SIGNAL(indeterminateChanged()));

    work(true);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(bar().property("hidePending").toBool());
    advance(milliseconds(1000));
    EXPECT_TRUE(shown()) << "the stopped hide came due";
    EXPECT_EQ(restarts.count(), 0);

    // Shown at 0 ms: deactivated at 1.8 s, it hides at 2 s.
    work(false);
    advance(milliseconds(199));
    EXPECT_TRUE(shown());
    advance(milliseconds(1));
    EXPECT_FALSE(shown());
}

TEST_F(BusyBarTest, EachShowStartsTheSweepFromItsBeginning)
{
    QSignalSpy switches(&bar(), SIGNAL(indeterminateChanged()));
    work(true);
    // Off and on again: the sweep starts over.
    EXPECT_EQ(switches.count(), 2);
    EXPECT_TRUE(bar().property("indeterminate").toBool());
    advance(milliseconds(1000));
    work(false);
    advance(milliseconds(1));
    ASSERT_FALSE(shown());
    work(true);
    EXPECT_EQ(switches.count(), 4);
    EXPECT_TRUE(shown());
}

TEST_F(BusyBarTest, TheTrackIsTwoPixelsHighWithTwoAccentSegmentsThatFollowItsWidth)
{
    work(true);
    rig.settle();
    EXPECT_GE(bar().height(), 2.0);
    QQuickItem& first = rig.named(u"IndeterminateProgressBarIndicator"_s);
    QQuickItem& second = rig.named(u"IndeterminateProgressBarIndicator2"_s);
    EXPECT_DOUBLE_EQ(first.width(), 300 * 0.4);
    EXPECT_DOUBLE_EQ(second.width(), 300 * 0.6);
    EXPECT_EQ(first.property("color").value<QColor>(), Desktop::Theme::current().stock()->systemAccent());
    EXPECT_EQ(second.property("color").value<QColor>(), Desktop::Theme::current().stock()->systemAccent());
    EXPECT_TRUE(rig.named(u"ProgressBarRoot"_s).clip());
}

} // namespace
} // namespace Orvo::Tests
