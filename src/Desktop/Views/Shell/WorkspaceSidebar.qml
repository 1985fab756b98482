pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The left column of an open repository's workspace: the pages of the workspace ("WORKSPACE": file status, history,
// search), the way back to the superproject of a submodule, the entries of an operation in progress with their
// counts, the synchronisation panel, and at its foot the synchronisation's busy strip. Its data context is the shell
// view model. The current branch with its picker sits above the synchronisation panel, the stash and tag pickers below.
Rectangle {
    id: sidebar

    property ShellViewModel shell: null
    readonly property Navigator navigator: shell !== null ? shell.navigator : null
    readonly property int shown: shell !== null ? shell.sectionNumber : -1

    objectName: "Sidebar"
    color: Theme.chromeBrush

    ScrollView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: syncBusySlot.top }
        contentWidth: availableWidth
        contentHeight: entries.implicitHeight + 2 * Theme.shell.sidebarMarginV

        ColumnLayout {
            id: entries
            x: Theme.shell.sidebarMarginH
            y: Theme.shell.sidebarMarginV
            width: parent.width - 2 * Theme.shell.sidebarMarginH
            spacing: Theme.shell.sidebarSpacing

            PlainText {
                objectName: "WorkspaceCaption"
                Layout.leftMargin: Theme.shell.sidebarCaptionMarginLeft
                Layout.bottomMargin: Theme.shell.sidebarCaptionMarginBottom - Theme.shell.sidebarSpacing
                text: "WORKSPACE"
                font.pixelSize: Theme.toolbar.captionFontSize
                font.weight: Theme.controls.semibold
                color: Theme.mutedBrush
            }
            NavButton {
                objectName: "FileStatusButton"
                Layout.fillWidth: true
                kind: "file"
                text: "File status"
                section: 0
                current: sidebar.shown
                command: sidebar.navigator !== null ? sidebar.navigator.showFileStatusCommand : null
            }
            NavButton {
                objectName: "HistoryButton"
                Layout.fillWidth: true
                kind: "history"
                text: "History"
                section: 1
                current: sidebar.shown
                command: sidebar.navigator !== null ? sidebar.navigator.showHistoryCommand : null
                toolTip: "History (Ctrl+2)"
            }
            NavButton {
                objectName: "SearchButton"
                Layout.fillWidth: true
                kind: "search"
                text: "Search"
                section: 2
                current: sidebar.shown
                command: sidebar.navigator !== null ? sidebar.navigator.showSearchCommand : null
                toolTip: "Search (Ctrl+F or Ctrl+3)"
            }
            CommandButton {
                id: superprojectButton
                objectName: "SuperprojectButton"
                Layout.fillWidth: true
                visible: sidebar.shell !== null && sidebar.shell.superproject.length > 0
                command: sidebar.shell !== null ? sidebar.shell.openSuperprojectCommand : null
                text: sidebar.shell !== null ? sidebar.shell.superproject : ""
                toolTip: "Open the repository this submodule belongs to"
                accessibleName: "Open the superproject"
                leftPadding: Theme.shell.superprojectPaddingH
                rightPadding: Theme.shell.superprojectPaddingH
                topPadding: Theme.shell.superprojectPaddingV
                bottomPadding: Theme.shell.superprojectPaddingV
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.shell.superprojectFontSize

                contentItem: LineIconLabel {
                    spacing: Theme.shell.superprojectSpacing
                    iconKind: "back"
                    iconSize: Theme.shell.superprojectIconSize
                    labelWidth: superprojectButton.availableWidth - Theme.shell.superprojectIconSize
                                - Theme.shell.superprojectSpacing
                    label: superprojectButton.text
                    elide: Text.ElideRight
                    font: superprojectButton.font
                }
            }
            OperationEntries {
                Layout.fillWidth: true
                shell: sidebar.shell
            }
            // The current branch with the branch picker.
            SidebarBranchRow {
                Layout.fillWidth: true
                shell: sidebar.shell
            }
            SyncPanel {
                Layout.fillWidth: true
                visible: sidebar.shell !== null && sidebar.shell.hasRepository
                shell: sidebar.shell
                publishCommand: sidebar.shell !== null && sidebar.shell.publish !== null
                    ? sidebar.shell.publish.openPublishCommand : null
            }
            // The stash and tag pickers.
            SidebarStashAndTags {
                Layout.fillWidth: true
                shell: sidebar.shell
            }
        }
    }

    // The synchronisation's busy strip at the very bottom, in a slot that keeps its height.
    Item {
        id: syncBusySlot
        objectName: "SyncBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.busyBar.minHeight
        clip: true

        BusyBar {
            objectName: "SyncBusyBar"
            anchors.fill: parent
            isActive: sidebar.shell !== null && sidebar.shell.sync !== null && sidebar.shell.sync.isSyncBusy
        }
    }
}
