pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A button's face of a line icon before its label, both centred on the row's height: the icon of `iconKind` (none
// while empty) at `iconSize` in `iconColor`, the `label` in the theme's font and text colour unless a view sets its
// font, colour or elision.
Row {
    id: face

    property string iconKind: ""
    property string iconName: ""
    property real iconSize: 0
    property color iconColor: Theme.textBrush
    // Moves the icon down (up when negative) from the row's centre.
    property real iconOffset: 0
    property alias label: labelText.text
    property alias font: labelText.font
    property alias color: labelText.color
    property alias elide: labelText.elide
    property alias labelWidth: labelText.width

    LineIcon {
        objectName: face.iconName
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: face.iconOffset
        width: face.iconSize
        height: face.iconSize
        visible: face.iconKind !== ""
        kind: face.iconKind
        foreground: face.iconColor
    }
    PlainText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
    }
}
