pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One status card of the sync panel: a framed box with an icon and a title, the link that gets out of the state it
// describes, and a muted note. The link's command comes from the panel; a link without one is left out.
Rectangle {
    id: card

    property string iconKind: ""
    property color iconColor: Theme.mutedBrush
    property string title: ""
    property string linkName: ""
    property Command command: null
    property string linkToolTip: ""
    property string linkAccessibleName: ""
    property string linkIcon: ""
    property string linkText: ""
    property string note: ""

    implicitHeight: lines.implicitHeight + 2 * Theme.toolbar.sideCardPadding
    radius: Theme.toolbar.sideCardRadius
    color: Theme.surfaceBrush
    border.width: Theme.toolbar.sideCardBorderWidth
    border.color: Theme.dividerBrush

    ColumnLayout {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: Theme.toolbar.sideCardPadding
        }
        spacing: Theme.sync.cardSpacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sync.cardSpacing

            LineIcon {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: Theme.sync.cardIconSize
                implicitHeight: Theme.sync.cardIconSize
                kind: card.iconKind
                foreground: card.iconColor
            }
            PlainText {
                objectName: card.objectName + "Title"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: card.title
                wrapMode: Text.Wrap
                font.pixelSize: Theme.sync.cardTitleFontSize
            }
        }
        CommandButton {
            id: link
            objectName: card.linkName
            Layout.alignment: Qt.AlignLeft
            visible: card.command !== null
            StyleClass.names: ["sidelink"]
            command: card.command
            text: card.linkText
            toolTip: card.linkToolTip
            accessibleName: card.linkAccessibleName

            contentItem: LineIconLabel {
                spacing: Theme.sync.cardSpacing
                iconSize: Theme.sync.cardIconSize
                iconKind: card.linkIcon
                iconColor: Theme.accentBrush
                label: card.linkText
                font.pixelSize: link.font.pixelSize
                font.underline: link.hovered
                color: Theme.accentBrush
            }
        }
        MessageLine {
            objectName: card.objectName + "Note"
            text: card.note
            font.pixelSize: Theme.sync.cardNoteFontSize
            color: Theme.mutedBrush
        }
    }
}
