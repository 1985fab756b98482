pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The pointer's hover over the item it is declared in, with that item's tool tip (a HoverToolTip, made the first
// time the pointer rests on the item): `text`, while hovered.
HoverHandler {
    id: hover

    property string text: ""

    readonly property HoverToolTip tip: HoverToolTip {
        host: hover.parent
        shown: hover.hovered
        text: hover.text
    }
}
