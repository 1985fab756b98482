import QtQuick
import QtQuick.Layouts
import Orvo

// A rounded message box of the merge dialog's panes: a tinted ground ("blocked", "conflict" or "notice"), an icon
// at the top left and the card's lines beside it (the card's children).
Rectangle {
    id: card

    property string tone: "notice"
    property string icon: "warning"
    property color iconColor: Theme.warningTextBrush
    property real iconSize: Theme.mergeDialog.cardIconSize
    property real lineSpacing: Theme.mergeDialog.cardTextSpacing
    default property alias lines: column.data

    readonly property color tint: card.tone === "blocked" ? Theme.dangerTintBrush
                                                          : card.tone === "conflict" ? Theme.warningTintBrush
                                                                                     : Theme.noticeTintBrush

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Theme.dialogs.boxPaddingV
    radius: Theme.dialogs.boxRadius
    color: card.tint
    border.width: Theme.dialogs.boxBorderWidth
    border.color: card.tint

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.dialogs.boxPaddingH
        anchors.rightMargin: Theme.dialogs.boxPaddingH
        anchors.topMargin: Theme.dialogs.boxPaddingV
        spacing: Theme.mergeDialog.cardSpacing

        LineIcon {
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
            Layout.alignment: Qt.AlignTop
            kind: card.icon
            foreground: card.iconColor
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: card.lineSpacing
        }
    }
}
