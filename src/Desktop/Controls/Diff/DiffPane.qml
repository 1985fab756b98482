pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The diff view bound to the saved layout: its mode and split ratio follow the layout's, and the view's own choices
// (the layout switch, a dragged divider) are saved back to it. Without a layout it shows unified at the theme's ratio.
DiffView {
    id: pane

    property LayoutPreferences layout: null

    onModeChanged: {
        if (pane.layout !== null && pane.layout.diffMode !== pane.mode)
            pane.layout.diffMode = pane.mode;
    }
    onSplitRatioChanged: {
        if (pane.layout !== null && pane.layout.diffSplitRatio !== pane.splitRatio)
            pane.layout.diffSplitRatio = pane.splitRatio;
    }

    Binding {
        target: pane
        property: "mode"
        value: pane.layout !== null ? pane.layout.diffMode : 0
    }
    Binding {
        target: pane
        property: "splitRatio"
        value: pane.layout !== null ? pane.layout.diffSplitRatio : Theme.details.diffSplitRatio
    }
}
