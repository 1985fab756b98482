pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// An operation page's footer button with a line icon before its label, in the text colour.
OperationButton {
    id: button

    property string iconKind: ""
    property real iconSize: Theme.merge.actionIconSize
    property real iconSpacing: Theme.merge.actionIconSpacing

    contentItem: LineIconLabel {
        spacing: button.iconSpacing
        iconKind: button.iconKind
        iconSize: button.iconSize
        label: button.text
        font: button.font
    }
}
