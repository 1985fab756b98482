// A length not known yet, on a grid bound two-way to a saved length as the commit details bind theirs: the grid
// writes the default share's length back only once it is shown with room, never while it (or a page around it) is
// hidden, whatever sizes it gets meanwhile.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Controls/RatioGrid.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// A page (hidden or shown) around a grid (hidden or shown) of 606 pixels, the first pane's length bound to the
// page's saved length, which starts not set; every write-back is counted.
const QString hiddenGridView = uR"(
Item {
    id: page
    property real savedLength: -1
    property int writes: 0
    property bool pageShown: false
    property bool gridShown: true
    Item {
        anchors.fill: parent
        visible: page.pageShown
        RatioGrid {
            objectName: "grid"
            width: 606; height: 300
            visible: page.gridShown
            defaultRatio: 1 / 3
            firstPaneLength: page.savedLength
            onFirstPaneLengthChanged: {
                if (page.savedLength !== firstPaneLength) {
                    page.savedLength = firstPaneLength;
                    page.writes += 1;
                }
            }
            Rectangle { objectName: "first" }
            PaneSplitter { objectName: "splitter" }
            Rectangle { objectName: "second" }
        }
    }
}
)"_s;

struct Hidden {
    const char* name;
    // What hides the grid at first: the page around it, or the grid itself.
    bool pageHidden;
};

void PrintTo(const Hidden& hidden, std::ostream* out)
{
    *out << hidden.name;
}

class RatioGridShown : public ::testing::TestWithParam<Hidden> { };

TEST_P(RatioGridShown, ALengthNotKnownYetIsWrittenBackOnlyOnceTheGridIsShown)
{
    const bool pageHidden = GetParam().pageHidden;
    ControlRig rig(hiddenGridView, { { u"pageShown"_s, !pageHidden }, { u"gridShown"_s, pageHidden } });
    auto& grid = *qobject_cast<Desktop::RatioGrid*>(&rig.named(u"grid"_s));
    // Hidden, sized and resized: the saved length stays not set, and the panes take the default share.
    grid.setWidth(906);
    grid.setWidth(606);
    rig.settle();
    EXPECT_EQ(rig.root().property("writes").toInt(), 0);
    EXPECT_DOUBLE_EQ(rig.root().property("savedLength").toDouble(), -1);
    EXPECT_DOUBLE_EQ(grid.firstPaneLength(), -1);

    // Shown: one write-back, one third of the 600 pixels besides the splitter.
    rig.set(pageHidden ? "pageShown" : "gridShown", true);
    rig.settle();
    EXPECT_EQ(rig.root().property("writes").toInt(), 1);
    EXPECT_NEAR(rig.root().property("savedLength").toDouble(), 200, 1e-9);
    EXPECT_NEAR(rig.named(u"first"_s).width(), 200, 0.01);
    // A later size keeps the length it took.
    grid.setWidth(906);
    rig.settle();
    EXPECT_EQ(rig.root().property("writes").toInt(), 1);
    EXPECT_NEAR(grid.firstPaneLength(), 200, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Grids, RatioGridShown,
    ::testing::Values(Hidden { "InAHiddenPage", true }, Hidden { "ItselfHidden", false }),
    [](const ::testing::TestParamInfo<Hidden>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
