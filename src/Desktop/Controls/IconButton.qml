pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A command button whose face is one line icon (`iconKind` at `iconSize`), in the colour and opacity its style
// class gives; a view names its style class, tool tip and accessible name.
CommandButton {
    id: button

    property string iconKind: ""
    property real iconSize: 0

    contentItem: LineIcon {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        kind: button.iconKind
        foreground: button.StyleClass.icon
        opacity: button.StyleClass.iconOpacity
    }
}
