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
    property bool showsResult: false
    property alias resultTitle: titleLine.text
    property alias resultText: resultLine.text
    property alias warning: warningLine.text
    property alias warningName: warningLine.objectName
    property alias showsCheck: check.visible
    property alias isCheckKnown: check.known
    property alias checkText: check.text
    property alias commitsCaption: commitSection.caption
    property alias commits: commitSection.commits
    property alias more: commitSection.more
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
                    id: titleLine
                    objectName: card.namePrefix + "ResultTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.mergeDialog.titleFontSize
                    font.weight: Theme.controls.semibold
                }
                MergeCardText {
                    id: resultLine
                }
                MergeCardText {
                    id: warningLine
                    Layout.topMargin: Theme.mergeDialog.leftOutMarginTop
                    visible: text.length > 0
                    color: Theme.warningTextBrush
                }
                MergeCheckLine {
                    id: check
                    objectName: card.namePrefix + "CheckLine"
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
            id: commitSection
            Layout.fillWidth: true
            visible: card.showsResult
            listName: card.namePrefix + "CommitList"
        }
    }
}
