import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The changes staged for the next commit: a header with the title, the count and the unstage button over the
// selection, and the list of files, each row with its menu of file actions. The mirror of the unstaged panel,
// without discarding or ignoring.
Item {
    id: panel

    property fileStatusPage page
    readonly property FileStatusViewModel fileStatus: panel.page.fileStatus
    readonly property CommitViewModel commit: panel.page.commit
    readonly property FileActionsViewModel files: panel.page.files

    clip: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "StagedHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 2 * Theme.status.headerPaddingV
            color: Theme.chromeBrush

            RowLayout {
                id: header
                anchors {
                    fill: parent
                    leftMargin: Theme.status.headerPaddingH
                    rightMargin: Theme.status.headerPaddingH
                    topMargin: Theme.status.headerPaddingV
                    bottomMargin: Theme.status.headerPaddingV
                }
                spacing: 0

                Row {
                    id: stagedHeading
                    objectName: "StagedHeading"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    // Apart from the buttons at its right, however narrow the panel.
                    Layout.rightMargin: Theme.status.headingSpacing
                    spacing: Theme.status.headingSpacing

                    // The title gives up its end to an ellipsis when the header cannot hold it, so the count
                    // stays beside it and the buttons keep their room.
                    Text {
                        width: Math.max(0, Math.min(implicitWidth, stagedHeading.width - stagedDot.implicitWidth
                                                    - stagedCount.implicitWidth - 2 * stagedHeading.spacing))
                        elide: Text.ElideRight
                        text: "Staged files"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.textBrush
                    }
                    Text {
                        id: stagedDot
                        text: "·"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                    Text {
                        id: stagedCount
                        objectName: "StagedCount"
                        text: panel.fileStatus !== null ? String(panel.fileStatus.stagedFiles.count) : "0"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                }
                // The unstage button; its tip also shows while the button is disabled.
                Item {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: unstageButton.implicitWidth
                    implicitHeight: unstageButton.implicitHeight

                    CommandButton {
                        id: unstageButton
                        objectName: "UnstageButton"
                        anchors.fill: parent
                        text: panel.commit !== null ? panel.commit.unstageActionText : ""
                        font.pixelSize: Theme.status.actionFontSize
                        leftPadding: Theme.status.actionPaddingH
                        rightPadding: Theme.status.actionPaddingH
                        topPadding: Theme.status.actionPaddingV
                        bottomPadding: Theme.status.actionPaddingV
                        command: panel.commit !== null ? panel.commit.unstageSelectedCommand : null
                    }
                    HoverHandler {
                        id: unstageHover
                    }
                    PlainToolTip {
                        objectName: "UnstageButtonToolTip"
                        shown: unstageHover.hovered
                        control: unstageButton
                        text: panel.commit !== null ? panel.commit.unstageTip : ""
                    }
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StatusListBox {
                id: stagedList
                objectName: "StagedList"
                anchors.fill: parent
                accessibleName: "Staged files"
                statusList: panel.fileStatus !== null ? panel.fileStatus.stagedFiles : null
                // The view model's row, or none.
                selectedItem: panel.fileStatus !== null && panel.fileStatus.selectedStaged !== undefined
                              ? panel.fileStatus.selectedStaged : stagedList.noRow
                selectedItems: panel.fileStatus !== null ? panel.fileStatus.stagedSelection : null
                codeBrush: Theme.accentBrush
                rowMenu: rowMenu
                onSelectedItemEdited: row => {
                    if (panel.fileStatus !== null)
                        panel.fileStatus.selectedStaged = row;
                }
            }
            Text {
                objectName: "StagedEmpty"
                anchors.centerIn: parent
                visible: panel.fileStatus !== null && panel.fileStatus.stagedEmpty
                text: "No staged files"
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.emptyFontSize
                opacity: Theme.status.emptyOpacity
                color: Theme.textBrush
                enabled: false
            }
        }
    }

    StatusRowMenu {
        id: rowMenu
        objectName: "StagedRowMenu"

        RowMenuItem {
            objectName: "OpenSubmoduleItem"
            text: "Open submodule"
            iconKind: "open"
            visible: rowMenu.hasRow && rowMenu.row.submoduleIsCheckedOut
            command: panel.files !== null ? panel.files.openSubmoduleCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "OpenItem"
            text: "Open"
            iconKind: "external"
            visible: rowMenu.hasRow && rowMenu.row.isFile
            command: panel.files !== null ? panel.files.openCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "RevealItem"
            text: "Open in file manager"
            iconKind: "folder"
            visible: rowMenu.hasRow && rowMenu.row.isFile
            command: panel.files !== null ? panel.files.revealCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "CopyPathItem"
            text: "Copy path"
            iconKind: "link"
            command: panel.files !== null ? panel.files.copyPathCommand : null
            commandParameter: rowMenu.row
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "FileHistoryItem"
            text: "File history"
            iconKind: "history"
            command: panel.page.history !== null ? panel.page.history.showStatusHistoryCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "BlameItem"
            text: "Blame"
            iconKind: "commit"
            command: panel.page.blame !== null ? panel.page.blame.blameStatusCommand : null
            commandParameter: rowMenu.row
        }
    }
}
