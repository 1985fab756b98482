pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A small icon button beside the repository's path: its tool tip is also its accessible name.
IconButton {
    id: button

    StyleClass.names: ["rowaction"]
    accessibleName: button.toolTip
    iconSize: Theme.dialogs.detailsIconSize
}
