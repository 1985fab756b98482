pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The diff side of the file status page: a header naming the selected file and the side it comes from, the
// notice of a limited or withheld diff, the busy strip while the diff is read, and the diff view with the hunk
// actions of the shown row; while no file is selected, the empty state instead. It follows the selection only
// through its bindings: the working diff reads the selected row's diff, and the layout preferences hold the diff
// mode and split ratio that every diff view of the application shares.
Item {
    id: panel

    property FileStatusViewModel fileStatus: null
    property WorkingDiffViewModel workingDiff: null
    property LayoutPreferences layout: null
    readonly property DiffViewModel diff: panel.workingDiff !== null ? panel.workingDiff.diff : null
    readonly property bool hasSelection: panel.fileStatus !== null && panel.fileStatus.hasSelection
    // Whether the selected row is there to read; the selection announces it apart from hasSelection.
    readonly property bool hasSelectedRow: panel.fileStatus !== null && panel.fileStatus.selectedStatus !== undefined
    // The selected row, or `noRow` while there is none.
    readonly property statusRow selectedRow: panel.hasSelectedRow ? panel.fileStatus.selectedStatus : panel.noRow
    property statusRow noRow
    readonly property alias diffView: fileDiffView

    objectName: "FileDiffPanel"
    clip: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header: the path on one line, cut at its end, over the side it comes from.
        Rectangle {
            objectName: "DiffPanelHeader"
            visible: panel.hasSelection
            Layout.fillWidth: true
            implicitHeight: headerText.implicitHeight + 2 * Theme.diffPanel.headerPaddingV
            color: Theme.chromeBrush

            Column {
                id: headerText
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: Theme.diffPanel.headerPaddingH
                anchors.rightMargin: Theme.diffPanel.headerPaddingH
                spacing: Theme.diffPanel.headerSpacing

                TitleText {
                    objectName: "DiffPanelPath"
                    width: parent.width
                    text: panel.hasSelectedRow ? panel.selectedRow.pathText : ""
                    maximumLineCount: 1
                    font.pixelSize: Theme.diffPanel.pathFontSize
                }
                PlainText {
                    objectName: "DiffPanelSource"
                    width: parent.width
                    text: panel.hasSelectedRow ? panel.selectedRow.source : ""
                    elide: Text.ElideRight
                    font.pixelSize: Theme.diffPanel.sourceFontSize
                    color: Theme.accentBrush
                }
            }
        }

        // The same cell holds the empty state and the diff; the two are never visible together.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyState {
                objectName: "DiffPanelEmptyState"
                visible: !panel.hasSelection
                anchors.centerIn: parent
                width: Math.min(Theme.diffPanel.emptyMaxWidth, parent.width - 2 * Theme.diffPanel.emptyMargin)
                spacing: Theme.diffPanel.emptySpacing
                iconKind: "file"
                iconSize: Theme.diffPanel.emptyIconSize
                title: "Select a file to review"
                titleSize: Theme.diffPanel.emptyTitleFontSize
                sentence: "Choose a staged or unstaged file to see its changes."
                sentenceSize: Theme.diffPanel.emptyTextFontSize
            }

            ColumnLayout {
                objectName: "DiffPanelDiff"
                visible: panel.hasSelection
                anchors.fill: parent
                spacing: 0

                DiffNotice {
                    Layout.fillWidth: true
                    marginH: Theme.diffPanel.noticeMarginH
                    marginV: Theme.diffPanel.noticeMarginV
                    diff: panel.diff
                }
                // The busy strip keeps its row while no read runs.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.diffPanel.busyHeight

                    ThinProgressBar {
                        objectName: "DiffPanelBusy"
                        anchors.fill: parent
                        visible: panel.diff !== null && panel.diff.isBusy
                    }
                }
                DiffPane {
                    id: fileDiffView
                    objectName: "FileDiffView"
                    layout: panel.layout
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: panel.hasSelection
                    document: panel.diff !== null ? panel.diff.presentation : undefined
                    offer: panel.workingDiff !== null ? panel.workingDiff.offer : undefined
                    hunkCommand: panel.workingDiff !== null ? panel.workingDiff.takeHunkCommand : null
                    discardHunkCommand: panel.workingDiff !== null ? panel.workingDiff.discardHunkCommand : null
                }
            }
        }
    }
}
