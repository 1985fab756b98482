pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// One entry of the tag and stash pickers: a full-width button (its icon, the entry's title above its detail, both
// cut with an ellipsis) that runs its command with the entry, and at its right a row action and a trash button,
// each running its own command with the entry.
CommandButton {
    id: entry

    property string iconKind: ""
    property string title: ""
    property string detail: ""
    property string actionName: ""
    property bool actionVisible: true
    property Command actionCommand: null
    property string actionTip: ""
    property string actionAccessibleName: ""
    property string actionIcon: ""
    property string trashName: ""
    property Command trashCommand: null
    property string trashTip: ""
    property string trashAccessibleName: ""

    flat: true
    leftPadding: Theme.pickers.stashPaddingLeft
    rightPadding: Theme.pickers.stashPaddingRight
    topPadding: Theme.pickers.stashPaddingV
    bottomPadding: Theme.pickers.stashPaddingV
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.pickers.rowFontSize

    background: Rectangle {
        radius: Theme.controls.buttonRadius
        color: entry.hovered || entry.visualFocus ? Theme.hoverBrush : "transparent"
    }
    contentItem: RowLayout {
        spacing: Theme.pickers.entryCellSpacing

        Item {
            Layout.preferredWidth: Theme.pickers.leadColumnWidth
            Layout.preferredHeight: Theme.pickers.rowIconSize
            Layout.alignment: Qt.AlignVCenter

            LineIcon {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Theme.pickers.rowIconSize
                height: Theme.pickers.rowIconSize
                kind: entry.iconKind
                foreground: Theme.textBrush
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.pickers.detailSpacing

            PlainText {
                objectName: "EntryTitle"
                width: parent.width
                text: entry.title
                elide: Text.ElideRight
                font: entry.font
            }
            PlainText {
                objectName: "EntryDetail"
                width: parent.width
                text: entry.detail
                elide: Text.ElideRight
                font.pixelSize: Theme.pickers.detailFontSize
                color: Theme.mutedBrush
            }
        }
        Row {
            Layout.alignment: Qt.AlignVCenter

            EntryIconButton {
                objectName: entry.actionName
                visible: entry.actionVisible
                command: entry.actionCommand
                commandParameter: entry.commandParameter
                toolTip: entry.actionTip
                accessibleName: entry.actionAccessibleName
                iconKind: entry.actionIcon
                hoverColor: Theme.selectedBrush
                hoverIcon: Theme.accentBrush
            }
            EntryIconButton {
                objectName: entry.trashName
                command: entry.trashCommand
                commandParameter: entry.commandParameter
                toolTip: entry.trashTip
                accessibleName: entry.trashAccessibleName
                iconKind: "trash"
                hoverColor: Theme.dangerTintBrush
                hoverIcon: Theme.diffRemovedBrush
            }
        }
    }

    component EntryIconButton: CommandButton {
        id: iconButton

        property string iconKind: ""
        property color hoverColor: "transparent"
        property color hoverIcon: Theme.textBrush

        flat: true
        padding: Theme.pickers.iconButtonPadding

        background: Rectangle {
            radius: Theme.pickers.iconButtonRadius
            color: iconButton.hovered ? iconButton.hoverColor : "transparent"
        }
        contentItem: LineIcon {
            implicitWidth: Theme.pickers.actionIconSize
            implicitHeight: Theme.pickers.actionIconSize
            kind: iconButton.iconKind
            opacity: iconButton.hovered ? 1 : Theme.pickers.restingIconOpacity
            foreground: iconButton.hovered ? iconButton.hoverIcon : Theme.mutedBrush
        }
    }
}
