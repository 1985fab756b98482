#pragma once

#include <QString>

class QQuickItem;

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's layout family: the desktop's state ("desktop-state": section, theme, scaling, focus, the saved pane
// ratios, two selection flags), the geometry of any named control and of the two-pane grid that holds it
// ("desktop-control"), and the synthetic preview switched in and out ("preview", which writes nothing).
namespace LayoutCommands {

// Adds "desktop-state", "desktop-control" and "preview", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// The pane a control is in: its parent grid's ratio and the lengths of the grid's first and third child along the
// grid's orientation; (-1, 0, 0) when the parent is no RatioGrid. std::runtime_error for a grid with fewer than
// three children.
struct Pane {
    double ratio = -1;
    double first = 0;
    double second = 0;
};
Pane paneOf(const QQuickItem& control);

// Lays out whatever waits to be laid out in the window's items, so that measurements include every earlier change.
void layOut(QQuickItem& root);

} // namespace LayoutCommands

} // namespace Orvo::Desktop
