pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A floating hunk button of the diff view: a 13-pixel line icon on a 22 by 20 tile that shows the hover colour
// under the pointer (the danger tint for the discard button), with its label as tool tip and accessible name.
AbstractButton {
    id: button

    property string kind: "plus"
    property string iconName: ""
    property string label: ""
    property bool discards: false

    implicitWidth: Theme.diff.hunkButtonWidth
    implicitHeight: Theme.diff.hunkButtonHeight
    padding: 0
    hoverEnabled: true
    opacity: button.enabled ? 1 : Theme.diff.hunkDisabledOpacity
    Accessible.name: button.label
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: Theme.diff.hunkButtonRadius
        color: !button.hovered ? "transparent" : button.discards ? Theme.dangerTintBrush : Theme.hoverBrush
    }
    contentItem: Item {
        LineIcon {
            objectName: button.iconName
            anchors.centerIn: parent
            width: Theme.diff.hunkIconSize
            height: Theme.diff.hunkIconSize
            kind: button.kind
            foreground: !button.hovered ? Theme.mutedBrush : button.discards ? Theme.diffRemovedBrush : Theme.textBrush
        }
    }
    HoverToolTip {
        host: button
        shown: button.hovered
        control: button
        text: button.label
    }
}
