pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A small icon button beside the repository's path: its tool tip is also its accessible name.
CommandButton {
    id: button

    property string iconKind: ""

    StyleClass.names: ["rowaction"]
    accessibleName: button.toolTip

    contentItem: LineIcon {
        implicitWidth: Theme.dialogs.detailsIconSize
        implicitHeight: Theme.dialogs.detailsIconSize
        kind: button.iconKind
        foreground: button.StyleClass.icon
        opacity: button.StyleClass.iconOpacity
    }
}
