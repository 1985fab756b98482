pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A pane splitter that says how it is used (tip) while the pointer rests on it.
PaneSplitter {
    id: splitter

    property string tip: ""

    HoverHandler {
        id: hover
    }
    HoverToolTip {
        host: splitter
        shown: hover.hovered
        text: splitter.tip
    }
}
