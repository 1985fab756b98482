import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The working-tree changes that are not staged: a header with the title, the count, the discard and the stage
// buttons over the selection, and the list of files, each row with its menu of file actions. Above the header, while
// files are conflicted, the conflict group lists them, each with the link to the running operation's page.
Item {
    id: panel

    property fileStatusPage page
    readonly property FileStatusViewModel fileStatus: panel.page.fileStatus
    readonly property CommitViewModel commit: panel.page.commit
    readonly property DiscardViewModel discard: panel.page.discard
    readonly property FileActionsViewModel files: panel.page.files
    readonly property ResolutionViewModel resolution: panel.page.resolution

    clip: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "ConflictGroup"
            Layout.fillWidth: true
            visible: panel.resolution !== null && panel.resolution.hasConflicts
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: conflictHeader.implicitHeight + 2 * Theme.status.headerPaddingV
                color: Theme.chromeBrush

                RowLayout {
                    id: conflictHeader
                    anchors {
                        fill: parent
                        leftMargin: Theme.status.headerPaddingH
                        rightMargin: Theme.status.headerPaddingH
                        topMargin: Theme.status.headerPaddingV
                        bottomMargin: Theme.status.headerPaddingV
                    }
                    spacing: Theme.merge.groupSpacing

                    LineIcon {
                        implicitWidth: Theme.merge.groupIconSize
                        implicitHeight: Theme.merge.groupIconSize
                        Layout.alignment: Qt.AlignVCenter
                        kind: "warning"
                        foreground: Theme.warningTextBrush
                    }
                    Row {
                        objectName: "ConflictHeading"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: Theme.status.headingSpacing

                        Text {
                            text: "Conflicts"
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: Theme.status.headingFontSize
                            font.weight: Theme.controls.semibold
                            color: Theme.warningTextBrush
                        }
                        Text {
                            text: "·"
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: Theme.status.headingFontSize
                            color: Theme.mutedBrush
                        }
                        Text {
                            objectName: "ConflictGroupCount"
                            text: panel.resolution !== null ? String(panel.resolution.conflicts.count) : "0"
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: Theme.status.headingFontSize
                            color: Theme.mutedBrush
                        }
                    }
                    Text {
                        Layout.alignment: Qt.AlignVCenter
                        text: "Not stageable here"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.groupNoteFontSize
                        color: Theme.mutedBrush
                    }
                }
            }
            ScrollView {
                objectName: "ConflictRowsScroller"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(conflictRows.implicitHeight, Theme.merge.groupMaxHeight)
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                clip: true

                Column {
                    id: conflictRows
                    objectName: "ConflictRows"
                    width: parent.width

                    Repeater {
                        model: panel.resolution !== null ? panel.resolution.conflicts : null

                        delegate: Item {
                            id: conflictRow
                            required property conflictRow row
                            objectName: "ConflictGroupRow"
                            width: conflictRow.parent !== null ? conflictRow.parent.width : 0
                            implicitHeight: conflictCells.implicitHeight + 2 * Theme.merge.groupRowPaddingV

                            HoverHandler {
                                id: conflictHover
                            }
                            PlainToolTip {
                                shown: conflictHover.hovered
                                text: conflictRow.row.pathText
                            }
                            RowLayout {
                                id: conflictCells
                                anchors {
                                    fill: parent
                                    leftMargin: Theme.merge.groupRowPaddingH
                                    rightMargin: Theme.merge.groupRowPaddingH
                                    topMargin: Theme.merge.groupRowPaddingV
                                    bottomMargin: Theme.merge.groupRowPaddingV
                                }
                                spacing: Theme.merge.groupRowSpacing

                                Text {
                                    Layout.preferredWidth: Theme.status.codeColumnWidth
                                    text: "!"
                                    textFormat: Text.PlainText
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: Theme.merge.groupRowFontSize
                                    font.bold: true
                                    color: Theme.warningTextBrush
                                }
                                Text {
                                    objectName: "ConflictGroupPath"
                                    Layout.fillWidth: true
                                    text: conflictRow.row.pathText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: Theme.merge.groupRowFontSize
                                    color: Theme.mutedBrush
                                }
                                Text {
                                    objectName: "ConflictGroupBlocks"
                                    text: conflictRow.row.blocksText
                                    textFormat: Text.PlainText
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: Theme.merge.groupNoteFontSize
                                    color: Theme.mutedBrush
                                }
                                // Selects this conflict and goes to the running operation's page.
                                CommandButton {
                                    objectName: "ConflictGroupResolve"
                                    Layout.alignment: Qt.AlignVCenter
                                    StyleClass.names: ["link"]
                                    visible: panel.resolution !== null && panel.resolution.hasView // qmllint disable unqualified
                                    text: panel.resolution !== null ? panel.resolution.resolveText : "" // qmllint disable unqualified
                                    font.pixelSize: Theme.merge.groupLinkFontSize
                                    command: panel.resolution !== null ? panel.resolution.showConflictCommand : null // qmllint disable unqualified
                                    commandParameter: conflictRow.row
                                }
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "UnstagedHeader"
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
                    id: unstagedHeading
                    objectName: "UnstagedHeading"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    // Apart from the buttons at its right, however narrow the panel.
                    Layout.rightMargin: Theme.status.headingSpacing
                    spacing: Theme.status.headingSpacing

                    // The title gives up its end to an ellipsis when the header cannot hold it, so the count
                    // stays beside it and the buttons keep their room.
                    Text {
                        width: Math.max(0, Math.min(implicitWidth, unstagedHeading.width - unstagedDot.implicitWidth
                                                    - unstagedCount.implicitWidth - 2 * unstagedHeading.spacing))
                        elide: Text.ElideRight
                        text: "Unstaged files"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.textBrush
                    }
                    Text {
                        id: unstagedDot
                        text: "·"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                    Text {
                        id: unstagedCount
                        objectName: "UnstagedCount"
                        text: panel.fileStatus !== null ? String(panel.fileStatus.unstagedFiles.count) : "0"
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                }
                CommandButton {
                    id: discardButton

                    objectName: "DiscardButton"
                    Layout.rightMargin: Theme.status.discardMarginRight
                    StyleClass.names: ["headerdiscard"]
                    command: panel.discard !== null ? panel.discard.discardSelectedCommand : null
                    toolTip: "Discard the working tree changes in the selected files"
                    accessibleName: "Discard selected"
                    contentItem: LineIcon {
                        implicitWidth: Theme.status.discardIconSize
                        implicitHeight: Theme.status.discardIconSize
                        kind: "discard"
                        foreground: discardButton.StyleClass.icon
                        opacity: discardButton.StyleClass.iconOpacity
                    }
                }
                CommandButton {
                    objectName: "StageButton"
                    text: panel.commit !== null ? panel.commit.stageActionText : ""
                    font.pixelSize: Theme.status.actionFontSize
                    leftPadding: Theme.status.actionPaddingH
                    rightPadding: Theme.status.actionPaddingH
                    topPadding: Theme.status.actionPaddingV
                    bottomPadding: Theme.status.actionPaddingV
                    command: panel.commit !== null ? panel.commit.stageSelectedCommand : null
                    toolTip: "Stage every current change in the selected files"
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StatusListBox {
                id: unstagedList
                objectName: "UnstagedList"
                anchors.fill: parent
                accessibleName: "Unstaged files"
                statusList: panel.fileStatus !== null ? panel.fileStatus.unstagedFiles : null
                // The view model's row, or none.
                selectedItem: panel.fileStatus !== null && panel.fileStatus.selectedUnstaged !== undefined
                              ? panel.fileStatus.selectedUnstaged : unstagedList.noRow
                selectedItems: panel.fileStatus !== null ? panel.fileStatus.unstagedSelection : null
                codeBrush: Theme.warningTextBrush
                rowMenu: rowMenu
                onSelectedItemEdited: row => {
                    if (panel.fileStatus !== null)
                        panel.fileStatus.selectedUnstaged = row;
                }
            }
            Text {
                objectName: "UnstagedEmpty"
                anchors.centerIn: parent
                visible: panel.fileStatus !== null && panel.fileStatus.unstagedEmpty
                text: "No unstaged files"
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
        objectName: "UnstagedRowMenu"

        // The ignore choices of the row, offered only for a row that has any.
        onAboutToShow: {
            const offers = rowMenu.hasRow && rowMenu.row.offersIgnore;
            const placed = rowMenu.indexOfMenu(ignoreMenu) >= 0;
            if (offers && !placed)
                rowMenu.insertMenu(4, ignoreMenu);
            else if (!offers && placed)
                rowMenu.takeMenu(rowMenu.indexOfMenu(ignoreMenu));
        }
        // The item that opens the ignore submenu.
        delegate: RowMenuItem {
            iconKind: "blocked"
        }
        function indexOfMenu(menu: Menu): int {
            for (let at = 0; at < rowMenu.count; ++at)
                if (rowMenu.menuAt(at) === menu)
                    return at;
            return -1;
        }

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
            objectName: "DiscardItem"
            text: "Discard"
            iconKind: "discard"
            StyleClass.names: ["danger"]
            command: panel.discard !== null ? panel.discard.discardSelectedCommand : null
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
    Menu {
        id: ignoreMenu
        objectName: "IgnoreMenu"
        title: "Ignore"
        StyleClass.names: ["actions"]

        RowMenuItem {
            objectName: "IgnoreFileItem"
            text: rowMenu.hasRow ? rowMenu.row.ignoreFileLabel : ""
            visible: text.length > 0
            command: panel.files !== null ? panel.files.ignoreCommand : null
            commandParameter: rowMenu.hasRow ? rowMenu.row.ignoreFile : undefined
        }
        RowMenuItem {
            objectName: "IgnoreExtensionItem"
            text: rowMenu.hasRow ? rowMenu.row.ignoreExtensionLabel : ""
            visible: text.length > 0
            command: panel.files !== null ? panel.files.ignoreCommand : null
            commandParameter: rowMenu.hasRow ? rowMenu.row.ignoreExtension : undefined
        }
        RowMenuItem {
            objectName: "IgnoreFolderItem"
            text: rowMenu.hasRow ? rowMenu.row.ignoreFolderLabel : ""
            visible: text.length > 0
            command: panel.files !== null ? panel.files.ignoreCommand : null
            commandParameter: rowMenu.hasRow ? rowMenu.row.ignoreFolder : undefined
        }
    }
}
