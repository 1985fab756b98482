pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One row of the remote or upstream picker: a full-width button running the picker's choose command with the row,
// a check mark in its own column while the row is the chosen one (the column keeps its width without it, so the
// names line up), the row's icon and its text cut with an ellipsis.
CommandButton {
    id: row

    property string iconKind: ""
    property bool isChosen: false

    flat: true
    leftPadding: Theme.pickers.branchPaddingLeft
    rightPadding: Theme.pickers.branchPaddingRight
    topPadding: Theme.pickers.plainPaddingV
    bottomPadding: Theme.pickers.plainPaddingV
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.pickers.rowFontSize
    font.weight: row.isChosen ? Theme.pickers.currentWeight : Font.Normal
    toolTip: row.text

    background: Rectangle {
        radius: Theme.controls.buttonRadius
        color: row.hovered || row.visualFocus ? Theme.hoverBrush
                                              : row.isChosen ? Theme.selectedBrush : "transparent"
    }
    contentItem: RowLayout {
        spacing: Theme.sync.rowSpacing

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Theme.sync.rowCheckColumn
            implicitHeight: Theme.sync.rowCheckColumn

            LineIcon {
                objectName: "ChosenMark"
                anchors.fill: parent
                visible: row.isChosen
                kind: "check"
                foreground: Theme.accentBrush
            }
        }
        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Theme.sync.rowIconSize
            implicitHeight: Theme.sync.rowIconSize
            kind: row.iconKind
            foreground: Theme.textBrush
        }
        PlainText {
            objectName: "RowText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: row.text
            elide: Text.ElideRight
            font: row.font
        }
    }
}
