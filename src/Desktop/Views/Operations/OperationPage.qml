pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The frame of an operation page (a merge, a rebase, a cherry-pick or revert in progress): the banner, the page's
// panels declared inside it, and the footer: the compose block (the page's own lines, the markers notice, the row of
// actions) or, while the abort is asked, the in-place question under the names the page gives it (made the first
// time it is asked).
Item {
    id: operation

    // The panels between the banner and the footer.
    default property alias panels: panelSlot.data
    // The compose block's lines above the markers notice, and its row of actions.
    property alias composeLines: linesSlot.data
    property alias actions: actionRow.data
    property ResolutionViewModel resolution: null
    // A merge or a rebase gives the banner its texts and the abort its question; a page without one sets them.
    property OperationViewModel operationModel: null
    property ConfirmationBase abort: operation.operationModel !== null ? operation.operationModel.abort : null
    readonly property bool asksToAbort: operation.abort !== null && operation.abort.isOpen
    property alias bannerName: banner.objectName
    property alias title: banner.title
    property alias direction: banner.direction
    property alias remaining: banner.remaining
    property alias progress: banner.progress
    property alias progressText: banner.progressText
    property alias isAlarm: banner.isAlarm
    property alias navigator: banner.navigator
    property string abortTitle: ""
    property string keepName: ""
    property string keepText: ""
    property string confirmAbortName: ""
    property string confirmAbortText: ""

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            id: banner
            Layout.fillWidth: true
            direction: operation.operationModel !== null ? operation.operationModel.direction : ""
            remaining: operation.operationModel !== null ? operation.operationModel.remaining : ""
            progress: operation.operationModel !== null ? operation.operationModel.progress : 0
            progressText: operation.operationModel !== null ? operation.operationModel.progressText : ""
            isAlarm: operation.operationModel !== null && operation.operationModel.hasMarkers
        }
        ColumnLayout {
            id: panelSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
        }
        OperationFooter {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                visible: !operation.asksToAbort
                spacing: Theme.merge.footerRowSpacing

                // Without lines of its own the page keeps no room for them.
                ColumnLayout {
                    id: linesSlot
                    Layout.fillWidth: true
                    visible: linesSlot.children.length > 0
                    spacing: Theme.merge.footerRowSpacing
                }
                MarkersNotice {
                    Layout.fillWidth: true
                    resolution: operation.resolution
                }
                RowLayout {
                    id: actionRow
                    Layout.fillWidth: true
                    spacing: Theme.merge.footerColumnSpacing
                }
            }
            // Made the first time the abort is asked.
            KeptLoader {
                id: question
                Layout.fillWidth: true
                visible: operation.asksToAbort
                onMake: question.setSource("AbortConfirmation.qml", {
                    confirmation: Qt.binding(() => operation.abort),
                    title: Qt.binding(() => operation.abortTitle),
                    keepName: Qt.binding(() => operation.keepName),
                    keepText: Qt.binding(() => operation.keepText),
                    confirmName: Qt.binding(() => operation.confirmAbortName),
                    confirmText: Qt.binding(() => operation.confirmAbortText)
                })
            }
        }
    }
}
