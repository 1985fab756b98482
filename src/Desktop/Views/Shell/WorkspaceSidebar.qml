import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The left column of an open repository's workspace: the pages of the workspace ("WORKSPACE": file status, history,
// search) and the way back to the superproject of a submodule. Its data context is the shell view model. The
// operation entries, the branch, synchronisation, stash and tag rows join with their view models.
Rectangle {
    id: sidebar

    property ShellViewModel shell: null
    readonly property Navigator navigator: shell !== null ? shell.navigator : null

    objectName: "Sidebar"
    color: Theme.chrome

    component SectionButton: ItemDelegate {
        property Command command: null
        property int section: 0
        // The section shown now.
        property int current: -1
        property string tip

        Layout.fillWidth: true
        highlighted: current === section
        enabled: command !== null && command.enabled
        onClicked: command.execute()
        font.pixelSize: 12
        palette.text: Theme.text
        palette.highlightedText: Theme.accent
        ToolTip.visible: hovered && tip.length > 0
        ToolTip.text: tip
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 4

            Text {
                Layout.leftMargin: 20
                Layout.topMargin: 18
                Layout.bottomMargin: 10
                text: "WORKSPACE"
                font.pixelSize: 11
                font.weight: 600
                color: Theme.muted
            }
            SectionButton {
                objectName: "FileStatusButton"
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: "File status"
                section: 0
                current: sidebar.shell !== null ? sidebar.shell.sectionNumber : -1
                command: sidebar.navigator !== null ? sidebar.navigator.showFileStatusCommand : null
                Accessible.name: "File status"
            }
            SectionButton {
                objectName: "HistoryButton"
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: "History"
                section: 1
                current: sidebar.shell !== null ? sidebar.shell.sectionNumber : -1
                command: sidebar.navigator !== null ? sidebar.navigator.showHistoryCommand : null
                tip: "History (Ctrl+2)"
                Accessible.name: "History"
            }
            SectionButton {
                objectName: "SearchButton"
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: "Search"
                section: 2
                current: sidebar.shell !== null ? sidebar.shell.sectionNumber : -1
                command: sidebar.navigator !== null ? sidebar.navigator.showSearchCommand : null
                tip: "Search (Ctrl+F or Ctrl+3)"
                Accessible.name: "Search"
            }
            Button {
                objectName: "SuperprojectButton"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                visible: sidebar.shell !== null && sidebar.shell.superproject.length > 0
                enabled: sidebar.shell !== null && sidebar.shell.openSuperprojectCommand.enabled
                onClicked: sidebar.shell.openSuperprojectCommand.execute()
                leftPadding: 10
                rightPadding: 10
                topPadding: 7
                bottomPadding: 7
                font.pixelSize: 12
                contentItem: Text {
                    text: sidebar.shell !== null ? sidebar.shell.superproject : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12
                    color: Theme.text
                }
                ToolTip.visible: hovered
                ToolTip.text: "Open the repository this submodule belongs to"
                Accessible.name: "Open the superproject"
            }
        }
    }
}
