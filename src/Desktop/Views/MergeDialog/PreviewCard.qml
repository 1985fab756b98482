pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The preview card of a merge dialog's pane: a spinner while the preview is read; then the drawing (the card's
// children), the result's title and text, a warning under them where there is one (what a rebase leaves out), the
// conflict check and the preview's message; the pane's own lines under that row, and the commits it brings. Its
// parts take the names namePrefix gives: "<prefix>PreviewCard", "<prefix>PreviewSpinner", "<prefix>ResultTitle",
// "<prefix>CheckLine", "<prefix>PreviewMessage" and "<prefix>CommitList".
Rectangle {
    id: card

    // The drawing beside the result, and the lines under the row.
    default property alias drawing: drawingSlot.data
    property alias lowerLines: lowerSlot.data
    property string namePrefix: ""
    property LoaderBase preview: null
    property real drawingHeight: Theme.mergeDialog.mergeGraphHeight
    // The result, the check and the commits, from the pane's summary.
    property previewSummaryView summary
    readonly property bool showsResult: card.summary.showsResult
    property alias warning: warningLine.text
    property alias warningName: warningLine.objectName
    readonly property bool busy: card.preview !== null && card.preview.isBusy

    objectName: card.namePrefix + "PreviewCard"
    Layout.fillWidth: true
    implicitHeight: previewColumn.implicitHeight
    radius: Theme.dialogs.boxRadius
    color: Theme.chromeBrush
    border.width: Theme.dialogs.boxBorderWidth
    border.color: Theme.dividerBrush

    ColumnLayout {
        id: previewColumn
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.mergeDialog.previewPadding
            spacing: Theme.mergeDialog.previewSpacing

            Item {
                Layout.fillWidth: true
                implicitHeight: card.drawingHeight
                visible: card.busy

                BusyIndicator {
                    objectName: card.namePrefix + "PreviewSpinner"
                    anchors.centerIn: parent
                    running: card.busy
                }
            }
            Item {
                id: drawingSlot
                implicitWidth: Theme.mergeDialog.graphWidth
                implicitHeight: card.drawingHeight
                visible: card.showsResult
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.mergeDialog.resultSpacing

                PlainText {
                    objectName: card.namePrefix + "ResultTitle"
                    Layout.fillWidth: true
                    text: card.summary.resultTitle
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.mergeDialog.titleFontSize
                    font.weight: Theme.controls.semibold
                }
                MergeCardText {
                    text: card.summary.resultText
                }
                MergeCardText {
                    id: warningLine
                    Layout.topMargin: Theme.mergeDialog.leftOutMarginTop
                    visible: text.length > 0
                    color: Theme.warningTextBrush
                }
                MergeCheckLine {
                    objectName: card.namePrefix + "CheckLine"
                    visible: card.summary.showsCheck
                    known: card.summary.isCheckKnown
                    text: card.summary.checkText
                }
                MergeCardText {
                    objectName: card.namePrefix + "PreviewMessage"
                    text: card.preview !== null ? card.preview.message : ""
                    visible: text.length > 0
                }
            }
        }
        // Without lines of its own the pane keeps no room for them.
        ColumnLayout {
            id: lowerSlot
            Layout.fillWidth: true
            visible: lowerSlot.children.length > 0
            spacing: 0
        }
        PreviewCommitSection {
            Layout.fillWidth: true
            visible: card.showsResult
            listName: card.namePrefix + "CommitList"
            caption: card.summary.commitsCaption
            commits: card.summary.commits
            more: card.summary.moreCommits
        }
    }
}
