pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A list's heading on the chrome ground: a line icon, the list's name and its count, in one tint unless a view
// gives the name or the count a colour of its own. The count carries the object name a view gives it.
Rectangle {
    id: heading

    property string iconKind: ""
    property color tint: Theme.textBrush
    property color iconColor: heading.tint
    property alias label: labelText.text
    property alias labelColor: labelText.color
    property alias count: countText.text
    property alias countColor: countText.color
    property alias countName: countText.objectName

    implicitHeight: row.implicitHeight + 2 * Theme.merge.headingPaddingV
    color: Theme.chromeBrush

    component HeadingText: PlainText {
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: Theme.merge.headingFontSize
        font.weight: Theme.controls.semibold
    }

    Row {
        id: row
        anchors {
            left: parent.left
            leftMargin: Theme.merge.headingPaddingH
            verticalCenter: parent.verticalCenter
        }
        spacing: Theme.merge.headingSpacing

        LineIcon {
            implicitWidth: Theme.merge.headingIconSize
            implicitHeight: Theme.merge.headingIconSize
            anchors.verticalCenter: parent.verticalCenter
            kind: heading.iconKind
            foreground: heading.iconColor
        }
        HeadingText {
            id: labelText
            color: heading.tint
        }
        HeadingText {
            id: countText
            color: heading.tint
        }
    }
}
