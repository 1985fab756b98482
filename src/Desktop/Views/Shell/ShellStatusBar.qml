import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The bottom row of the main window: the status sentence, a busy strip while the repository reads or writes, the
// details of the last write or synchronisation, Cancel, the live refresh's state and git's version. Its data
// context is the shell view model.
Rectangle {
    id: bar

    property ShellViewModel shell: null
    readonly property StatusBarState statusBar: shell !== null ? shell.statusBar : null

    implicitHeight: layout.implicitHeight + 1
    color: "transparent"

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.dividerBrush
    }

    ColumnLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 1 }
        spacing: 0

        ScrollView {
            objectName: "DetailsLog"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.preferredHeight: Math.min(140, details.implicitHeight)
            visible: bar.shell !== null && bar.shell.isSyncDetailsExpanded
            clip: true

            Text {
                id: details
                width: bar.width - 32
                text: bar.statusBar !== null ? bar.statusBar.operationDetails : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                font.family: "Consolas,DejaVu Sans Mono,monospace"
                color: Theme.textBrush
            }
        }

        ProgressBar {
            objectName: "BusyStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            indeterminate: true
            visible: bar.shell !== null && bar.shell.isBusy
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 0

            Text {
                objectName: "StatusText"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: bar.statusBar !== null ? bar.statusBar.status : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: Theme.textBrush

                ToolTip.visible: statusHover.hovered && text.length > 0
                ToolTip.text: text
                HoverHandler { id: statusHover }
            }
            // A toggle button; the module's own ToolButton is the tool bars' icon button.
            Button {
                objectName: "DetailsToggle"
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                text: "Details"
                checkable: true
                font.pixelSize: 11
                leftPadding: 10; rightPadding: 10; topPadding: 3; bottomPadding: 3
                visible: bar.statusBar !== null && bar.statusBar.hasOperationDetails
                checked: bar.shell !== null && bar.shell.isSyncDetailsExpanded
                onToggled: bar.shell.isSyncDetailsExpanded = checked
            }
            Button {
                objectName: "StatusCancelButton"
                text: "Cancel"
                font.pixelSize: 11
                leftPadding: 10; rightPadding: 10; topPadding: 3; bottomPadding: 3
                visible: bar.shell !== null && bar.shell.showsCancel
                enabled: bar.shell !== null && bar.shell.cancelCommand.enabled
                onClicked: bar.shell.cancelCommand.execute()
            }
            Text {
                objectName: "LiveRefreshText"
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                text: bar.shell !== null ? bar.shell.watcher.status : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                opacity: 0.5
                color: Theme.textBrush
            }
            Text {
                objectName: "GitVersionText"
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                text: bar.shell !== null ? bar.shell.gitVersionText : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                opacity: 0.5
                color: Theme.textBrush
            }
        }
    }
}
