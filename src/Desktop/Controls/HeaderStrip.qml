pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A view's header on the chrome ground, its divider line along the bottom unless `divided` is false: the items
// declared inside it sit in one row inside its paddings (the line below the bottom padding).
Rectangle {
    id: strip

    property real paddingH: 0
    property real paddingV: 0
    property bool divided: true
    readonly property real lineWidth: strip.divided ? Theme.shell.dividerWidth : 0
    property alias spacing: row.spacing
    // The row that holds the items (a view that adds items later makes them in it).
    readonly property alias row: row
    default property alias items: row.data

    implicitHeight: row.implicitHeight + 2 * strip.paddingV + strip.lineWidth
    color: Theme.chromeBrush

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.shell.dividerWidth
        visible: strip.divided
        color: Theme.dividerBrush
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: strip.paddingH
        anchors.rightMargin: strip.paddingH
        anchors.topMargin: strip.paddingV
        anchors.bottomMargin: strip.paddingV + strip.lineWidth
    }
}
