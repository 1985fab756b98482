pragma ComponentBehavior: Bound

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

            PlainText {
                width: parent.width
                text: row.person.name
                elide: Text.ElideRight
                font.weight: Font.DemiBold
            }
            PlainText {
                width: parent.width
                text: row.person.email
                elide: Text.ElideRight
                font.pixelSize: Theme.dialogs.detailsPathFontSize
                color: Theme.mutedBrush
            }
        }
        PlainText {
            Layout.alignment: Qt.AlignVCenter
            text: row.person.commits
            color: Theme.mutedBrush
        }
    }
}
