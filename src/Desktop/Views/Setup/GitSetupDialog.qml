import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The Git setup prompt: shown while the git setup view model says so, over everything below the title bar. It says
// what is wrong with git and offers "Choose git" and "Install Git"; its close button and Escape dismiss it. Its data
// context is the git setup view model.
FocusScope {
    id: dialog

    property GitSetupViewModel viewModel: null

    visible: viewModel !== null && viewModel.isOpen
    onVisibleChanged: {
        if (visible)
            forceActiveFocus()
    }
    Keys.onEscapePressed: dialog.close()

    function close() {
        if (viewModel !== null && viewModel.closeCommand.enabled)
            viewModel.closeCommand.execute()
    }

    // The window behind is out of reach while the prompt shows.
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        opacity: 0.75
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    Rectangle {
        objectName: "GitSetupCard"
        anchors.centerIn: parent
        width: Math.min(560, dialog.width - 40)
        implicitHeight: card.implicitHeight + 48
        color: Theme.chrome
        border.color: Theme.divider
        radius: 8

        ColumnLayout {
            id: card
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        objectName: "DialogTitle"
                        Layout.fillWidth: true
                        text: "Orvo needs Git"
                        font.pixelSize: 18
                        font.weight: 600
                        color: Theme.text
                    }
                    Text {
                        objectName: "DialogSubtitle"
                        Layout.fillWidth: true
                        text: "Orvo works with the Git installed on this computer."
                        wrapMode: Text.Wrap
                        color: Theme.muted
                    }
                }
                ToolButton {
                    objectName: "DialogCloseButton"
                    Layout.alignment: Qt.AlignTop
                    text: "✕"
                    onClicked: dialog.close()
                    Accessible.name: "Close"
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            }
            Text {
                objectName: "GitSetupText"
                Layout.fillWidth: true
                text: dialog.viewModel !== null ? dialog.viewModel.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.text
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8

                Button {
                    objectName: "ChooseGitButton"
                    text: "Choose git"
                    enabled: dialog.viewModel !== null && dialog.viewModel.chooseGitCommand.enabled
                    onClicked: dialog.viewModel.chooseGitCommand.execute()
                    leftPadding: 18
                    rightPadding: 18
                    topPadding: 8
                    bottomPadding: 8
                }
                Button {
                    objectName: "InstallGitButton"
                    text: "Install Git"
                    highlighted: true
                    enabled: dialog.viewModel !== null && dialog.viewModel.installGitCommand.enabled
                    onClicked: dialog.viewModel.installGitCommand.execute()
                    leftPadding: 18
                    rightPadding: 18
                    topPadding: 8
                    bottomPadding: 8
                }
            }
        }
    }
}
