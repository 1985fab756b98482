// The window's one placement rule for popups: below the anchor when the popup fits there, else above it when it fits
// there, else on the side with more room, as tall as that room; always between the window's margins.

#include "Desktop/Behaviors/PopupPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Desktop {

void PrintTo(const PopupPlacement::Place& place, std::ostream* out)
{
    *out << "top " << place.top << ", height " << place.height;
}

} // namespace Orvo::Desktop

namespace Orvo::Tests {
namespace {

using Place = Desktop::PopupPlacement::Place;

struct PlacementCase {
    const char* name;
    qreal wanted;
    qreal anchorTop;
    qreal anchorBottom;
    Place expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopupPlacementRule : public ::testing::TestWithParam<PlacementCase> { };

// A window 600 high with margins of 8 above and 10 below: the popup may use 8 to 590.
TEST_P(PopupPlacementRule, PlacesThePopupByTheRoomAroundItsAnchor)
{
    const PlacementCase c = GetParam();
    EXPECT_EQ(Desktop::PopupPlacement::place(c.wanted, c.anchorTop, c.anchorBottom, 600, 8, 10), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupPlacementRule,
    ::testing::Values(PlacementCase { "fits below", 200, 100, 130, { .top = 130, .height = 200 } },
        PlacementCase { "fits below to the margin exactly", 460, 100, 130, { .top = 130, .height = 460 } },
        PlacementCase { "too tall below, flips above", 300, 400, 430, { .top = 100, .height = 300 } },
        PlacementCase { "fits above to the margin exactly", 392, 400, 430, { .top = 8, .height = 392 } },
        PlacementCase { "fits neither, more room below", 500, 200, 230, { .top = 230, .height = 360 } },
        PlacementCase { "fits neither, more room above", 500, 350, 380, { .top = 8, .height = 342 } },
        PlacementCase { "at a point", 100, 550, 550, { .top = 450, .height = 100 } },
        PlacementCase { "anchor below the window", 100, 650, 680, { .top = 490, .height = 100 } },
        PlacementCase { "taller than the window, anchor below it", 900, 650, 680, { .top = 8, .height = 582 } }));

} // namespace
} // namespace Orvo::Tests
