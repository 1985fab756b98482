// The two-pane split: the grid's ratio and length rules, and the splitter driven by real mouse and keys.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/PaneSplitter.h"
#include "Desktop/Controls/RatioGrid.h"
#include "Desktop/Themes/Theme.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace Orvo::Tests::RatioGridTests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::RatioGrid;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A grid of 1006 by 306 pixels (a region of 1000 pixels either way besides the 6-pixel splitter track) whose ratio
// is bound to the page's saved ratio and written back to it, as a page binds its layout.
const QString gridView = uR"(
Item {
    id: page
    property real savedRatio: 0.5
    property bool vertical: false
    RatioGrid {
        objectName: "grid"
        width: 1006; height: 1006
        orientation: page.vertical ? Qt.Vertical : Qt.Horizontal
        ratio: page.savedRatio
        onRatioChanged: page.savedRatio = ratio
        Rectangle { objectName: "first"; color: "#cfe0ff" }
        PaneSplitter { objectName: "splitter" }
        Rectangle { objectName: "second"; color: "#ffd8d8"; implicitHeight: 0 }
    }
}
)"_s;

class RatioGridTest : public ::testing::Test {
protected:
    RatioGrid& grid() const { return *qobject_cast<RatioGrid*>(&rig.named(u"grid"_s)); }
    QQuickItem& first() const { return rig.named(u"first"_s); }
    QQuickItem& splitter() const { return rig.named(u"splitter"_s); }
    QQuickItem& second() const { return rig.named(u"second"_s); }
    double saved() const { return rig.root().property("savedRatio").toDouble(); }
    // The pane extents along the orientation, first, splitter, second.
    std::array<double, 3> tracks() const
    {
        const bool horizontal = grid().orientation() == Qt::Horizontal;
        const auto along = [horizontal](const QQuickItem& item) { return horizontal ? item.width() : item.height(); };
        return { along(first()), along(splitter()), along(second()) };
    }
    void focusSplitterByKeyboard()
    {
        rig.press(Qt::Key_Tab);
        ASSERT_EQ(rig.focused(), &splitter());
    }
    // A drag of the splitter by that many pixels along the orientation, with the left button.
    void drag(double by)
    {
        rig.settle();
        const QPoint from = centreOf(splitter());
        const QPoint to = grid().orientation() == Qt::Horizontal ? from + QPoint(static_cast<int>(by), 0)
                                                                 : from + QPoint(0, static_cast<int>(by));
        QTest::mousePress(&rig.window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&rig.window(), (from + to) / 2);
        QTest::mouseMove(&rig.window(), to);
        QTest::mouseRelease(&rig.window(), Qt::LeftButton, {}, to);
        rig.settle();
    }

    mutable ControlRig rig { gridView, {}, QSize(1100, 1100) };
};

struct ClampCase {
    const char* name;
    double proposed;
    double minRatio;
    double defaultRatio;
    double stored;
};

void PrintTo(const ClampCase& clampCase, std::ostream* out)
{
    *out << clampCase.name;
}

class RatioClamp : public ::testing::TestWithParam<ClampCase> { };

TEST_P(RatioClamp, StoresTheRatioTheRulesGive)
{
    ControlRig rig { gridView };
    auto& grid = *qobject_cast<RatioGrid*>(&rig.named(u"grid"_s));
    grid.setMinRatio(GetParam().minRatio);
    grid.setDefaultRatio(GetParam().defaultRatio);
    grid.setRatio(GetParam().proposed);
    EXPECT_DOUBLE_EQ(grid.ratio(), GetParam().stored);
    EXPECT_DOUBLE_EQ(grid.appliedRatio(), GetParam().stored);
    rig.settle();
    EXPECT_NEAR(rig.named(u"first"_s).width(), GetParam().stored * 1000, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioClamp,
    ::testing::Values(ClampCase { "above one", 1.7, 0, 0.5, 1 }, ClampCase { "below zero", -0.2, 0, 0.5, 0 },
        ClampCase { "below the minimum", 0.3, 0.5, 0.5, 0.5 }, ClampCase { "within the bounds", 0.7, 0.5, 0.5, 0.7 },
        ClampCase { "not a number", nan, 0, 0.25, 0.25 }, ClampCase { "infinite", infinity, 0, 0.25, 0.25 },
        ClampCase { "minus infinity", -infinity, 0, 0.25, 0.25 }, ClampCase { "huge", 1e308, 0, 0.5, 1 },
        ClampCase { "not a number with a default above one", nan, 0, 1.5, 1 },
        ClampCase { "not a number with a default that is none", nan, 0, nan, 0.5 },
        ClampCase { "a minimum that is none", -0.2, nan, 0.5, 0 },
        ClampCase { "a minimum above one", 0.2, 3, 0.5, 1 }));

TEST_F(RatioGridTest, RaisingTheMinimumMovesTheRatioUpAndLaysOutAgain)
{
    grid().setRatio(0.3);
    ASSERT_NEAR(first().width(), 300, 0.01);
    grid().setMinRatio(0.6);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.6);
    EXPECT_NEAR(first().width(), 600, 0.01);
    EXPECT_NEAR(second().x(), 606, 0.01);
    EXPECT_NEAR(second().width(), 400, 0.01);
    // The page hears of the coerced ratio.
    EXPECT_DOUBLE_EQ(saved(), 0.6);
}

TEST_F(RatioGridTest, ACollapsedSecondPaneLeavesTheWholeRegionToTheFirst)
{
    grid().setRatio(0.4);
    grid().setIsSecondPaneCollapsed(true);
    EXPECT_EQ(tracks(), (std::array<double, 3> { 1006, 0, 0 }));
    EXPECT_DOUBLE_EQ(grid().appliedRatio(), 0.4);
    // What a pane draws stays inside its track.
    EXPECT_TRUE(second().clip());
    grid().setIsSecondPaneCollapsed(false);
    EXPECT_EQ(tracks(), (std::array<double, 3> { 400, 6, 600 }));
}

// The second pane keeps its natural height as far as the minimum ratio allows; beyond that it is cut.
TEST_F(RatioGridTest, TheSecondPaneKeepsItsNaturalExtentAsFarAsTheMinimumAllows)
{
    rig.root().setProperty("vertical", true);
    grid().setHeight(606);
    grid().setMinRatio(0.5);
    grid().setRatio(1);
    grid().setKeepSecondPaneNaturalSize(true);
    second().setImplicitHeight(200);
    EXPECT_NEAR(grid().appliedRatio(), 2.0 / 3.0, 1e-9);
    EXPECT_NEAR(second().height(), 200, 0.01);
    second().setImplicitHeight(400);
    EXPECT_DOUBLE_EQ(grid().appliedRatio(), 0.5);
    EXPECT_NEAR(second().height(), 300, 0.01);
    // The ratio itself stays as the page set it.
    EXPECT_DOUBLE_EQ(grid().ratio(), 1);
}

// In length mode the stored length is kept even when the region shows less of it.
TEST_F(RatioGridTest, TheFirstPaneLengthIsKeptEvenWhenMoreThanIsShown)
{
    grid().setWidth(306);
    grid().setFirstPaneLength(500);
    EXPECT_EQ(tracks(), (std::array<double, 3> { 300, 6, 0 }));
    EXPECT_DOUBLE_EQ(grid().appliedRatio(), 1);
    EXPECT_DOUBLE_EQ(grid().firstPaneLength(), 500);
    grid().setWidth(806);
    EXPECT_EQ(tracks(), (std::array<double, 3> { 500, 6, 300 }));
    EXPECT_DOUBLE_EQ(grid().firstPaneLength(), 500);
}

TEST_F(RatioGridTest, ALengthNotKnownYetBecomesTheDefaultShareOnTheFirstSize)
{
    grid().setDefaultRatio(1.0 / 3.0);
    grid().setWidth(0);
    grid().setFirstPaneLength(-1);
    EXPECT_DOUBLE_EQ(grid().firstPaneLength(), -1);
    grid().setWidth(606);
    EXPECT_NEAR(grid().firstPaneLength(), 200, 1e-9);
    EXPECT_NEAR(first().width(), 200, 0.01);
}

// A hidden grid is sized while the window settles around it: the length is learnt at the size it has when shown.
TEST_F(RatioGridTest, ALengthNotKnownYetIsLearntOnlyOnceTheGridShows)
{
    grid().setDefaultRatio(1.0 / 3.0);
    grid().setVisible(false);
    grid().setWidth(0);
    grid().setFirstPaneLength(-1);
    grid().setWidth(306);
    EXPECT_DOUBLE_EQ(grid().firstPaneLength(), -1);

    grid().setWidth(906);
    grid().setVisible(true);
    EXPECT_NEAR(grid().firstPaneLength(), 300, 1e-9);
    EXPECT_NEAR(first().width(), 300, 0.01);
    grid().setWidth(606);
    EXPECT_NEAR(grid().firstPaneLength(), 300, 1e-9);
}

struct KeyCase {
    const char* name;
    bool vertical;
    Qt::Key key;
    double minRatio;
    double after; // the ratio after the key, from 0.5
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

class SplitterKeys : public ::testing::TestWithParam<KeyCase> { };

// In a region of 1000 pixels one arrow press moves the division by 16 pixels, a share of 0.016.
TEST_P(SplitterKeys, MoveTheDivision)
{
    ControlRig rig { gridView, {}, QSize(1100, 1100) };
    rig.root().setProperty("vertical", GetParam().vertical);
    auto& grid = *qobject_cast<RatioGrid*>(&rig.named(u"grid"_s));
    grid.setMinRatio(GetParam().minRatio);
    grid.setRatio(0.5);
    rig.press(Qt::Key_Tab);
    ASSERT_EQ(rig.focused(), &rig.named(u"splitter"_s));
    rig.press(GetParam().key);
    EXPECT_NEAR(grid.ratio(), GetParam().after, 1e-9);
    EXPECT_NEAR(rig.root().property("savedRatio").toDouble(), GetParam().after, 1e-9);
    // No key takes the focus away.
    EXPECT_EQ(rig.focused(), &rig.named(u"splitter"_s));
}

INSTANTIATE_TEST_SUITE_P(Keys, SplitterKeys,
    ::testing::Values(KeyCase { "right in a horizontal grid", false, Qt::Key_Right, 0, 0.516 },
        KeyCase { "left in a horizontal grid", false, Qt::Key_Left, 0, 0.484 },
        KeyCase { "down in a vertical grid", true, Qt::Key_Down, 0, 0.516 },
        KeyCase { "up in a vertical grid", true, Qt::Key_Up, 0, 0.484 },
        KeyCase { "up in a horizontal grid", false, Qt::Key_Up, 0, 0.5 },
        KeyCase { "right in a vertical grid", true, Qt::Key_Right, 0, 0.5 },
        KeyCase { "home", false, Qt::Key_Home, 0, 0 },
        KeyCase { "home above a minimum", false, Qt::Key_Home, 0.2, 0.2 }, KeyCase { "end", false, Qt::Key_End, 0, 1 },
        KeyCase { "a letter", false, Qt::Key_A, 0, 0.5 }));

TEST_F(RatioGridTest, EnterAndADoubleClickRestoreTheDefaultShare)
{
    grid().setDefaultRatio(0.25);
    grid().setRatio(0.7);
    focusSplitterByKeyboard();
    rig.press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.25);
    grid().setRatio(0.7);
    ASSERT_TRUE(rig.doubleClick(u"splitter"_s));
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.25);
    EXPECT_DOUBLE_EQ(saved(), 0.25);

    // In length mode the default share becomes pixels.
    grid().setFirstPaneLength(100);
    ASSERT_TRUE(rig.doubleClick(u"splitter"_s));
    EXPECT_DOUBLE_EQ(grid().firstPaneLength(), 250);
}

TEST_F(RatioGridTest, ADragMovesTheDivisionAndThePageKeepsItsBinding)
{
    drag(100);
    EXPECT_NEAR(grid().ratio(), 0.6, 1e-9);
    EXPECT_NEAR(saved(), 0.6, 1e-9);
    EXPECT_EQ(rig.focused(), &splitter());
    // The page's binding is still in place: a new saved ratio reaches the grid.
    rig.root().setProperty("savedRatio", 0.2);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.2);
}

TEST_F(RatioGridTest, ADragInLengthModeStoresPixels)
{
    grid().setFirstPaneLength(300);
    drag(-50);
    EXPECT_NEAR(grid().firstPaneLength(), 250, 1e-9);
    EXPECT_NEAR(first().width(), 250, 0.01);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.5);
}

// In a grid with no room besides the splitter track a drag changes nothing and a key step divides by one.
TEST_F(RatioGridTest, ATinyGridIgnoresDragsAndStepsWholeShares)
{
    grid().setWidth(6);
    grid().setRatio(0.5);
    drag(3);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0.5);
    focusSplitterByKeyboard();
    rig.press(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(grid().ratio(), 0);
    EXPECT_EQ(tracks(), (std::array<double, 3> { 0, 6, 0 }));
}

// The divider line is the theme's divider, and its accent while the splitter holds focus reached by keyboard.
TEST_F(RatioGridTest, TheLineShowsTheAccentOnlyForKeyboardFocus)
{
    const Desktop::Theme& theme = Desktop::Theme::current();
    const QPointF middle(3, 500);
    EXPECT_EQ(pixelAt(rig.grab(), splitter(), middle), theme.dividerBrush());
    ASSERT_TRUE(rig.click(u"splitter"_s));
    ASSERT_EQ(rig.focused(), &splitter());
    EXPECT_EQ(pixelAt(rig.grab(), splitter(), middle), theme.dividerBrush());
    splitter().setFocus(false);
    ASSERT_NE(rig.focused(), &splitter());
    focusSplitterByKeyboard();
    EXPECT_EQ(pixelAt(rig.grab(), splitter(), middle), theme.accentBrush());
    // The line is 2 pixels wide in the middle of the track.
    const QImage shown = rig.grab();
    EXPECT_NE(pixelAt(shown, splitter(), QPointF(1, 500)), theme.accentBrush());
    EXPECT_EQ(pixelAt(shown, splitter(), QPointF(2, 500)), theme.accentBrush());
    EXPECT_NE(pixelAt(shown, splitter(), QPointF(4, 500)), theme.accentBrush());
}

TEST_F(RatioGridTest, EmptyAndAbsurdSizesNeverBreakTheLayout)
{
    for (const QSizeF size : { QSizeF(0, 0), QSizeF(3, 3), QSizeF(-50, -50), QSizeF(1e9, 10) }) {
        grid().setSize(size);
        grid().setRatio(nan);
        grid().setFirstPaneLength(infinity);
        grid().setFirstPaneLength(nan);
        rig.grab();
        for (const double track : tracks())
            EXPECT_TRUE(std::isfinite(track) && track >= 0) << size.width();
        EXPECT_TRUE(std::isfinite(grid().appliedRatio()));
    }
}

} // namespace
} // namespace Orvo::Tests::RatioGridTests
