pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A button's flyout: a popup that opens against the button (below it, else above it, else on the side with more room,
// shrunk so its content scrolls: PopupPlacement's rule), inside the window's margins, on a rounded card of the menu
// ground with a divider border. Its content takes the focus when it opens; Escape or a press outside the button
// closes it. The button places it horizontally (its x).
Popup {
    id: flyout

    // The item it opens against.
    required property Item anchorItem
    // The card's corner radius.
    property real radius: Theme.pickers.frameRadius

    margins: Theme.pickers.flyoutWindowMargin
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    PopupPlacement.anchor: flyout.anchorItem

    background: Rectangle {
        radius: flyout.radius
        color: Theme.menuBrush
        border.width: Theme.controls.borderWidth
        border.color: Theme.dividerBrush
    }
}
