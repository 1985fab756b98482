import QtQuick
import QtQuick.Layouts
import Orvo

// One person of the repository details dialog: name over e-mail address, the commit count at the right. Pressing it
// runs the command with the row, which searches the history for that person's commits.
CommandButton {
    id: row

    property personRow person

    StyleClass.names: ["branch", "plain"]
    commandParameter: row.person
    toolTip: "Find their commits in the search"
    accessibleName: row.person.name

    contentItem: RowLayout {
        spacing: Theme.dialogs.detailsPersonSpacing

        Column {
            Layout.fillWidth: true
            spacing: 1

            Text {
                width: parent.width
                text: row.person.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.weight: Font.DemiBold
                color: Theme.textBrush
            }
            Text {
                width: parent.width
                text: row.person.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.dialogs.detailsPathFontSize
                color: Theme.mutedBrush
            }
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: row.person.commits
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            color: Theme.mutedBrush
        }
    }
}
