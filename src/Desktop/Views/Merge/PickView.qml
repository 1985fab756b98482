pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The page of a cherry-pick or a revert in progress: the banner with the operation's title and the line on the
// conflicts left, the conflict files and the chosen file side by side, and a footer with the markers notice,
// finishing (with the message git prepared) and asking to abort. Every word names the operation in progress.
Item {
    id: view

    property pickPage page
    readonly property PickViewModel pick: view.page.pick
    readonly property ResolutionViewModel resolution: view.page.conflicts.resolution
    readonly property Navigator navigator: view.page.navigator
    readonly property ConfirmationBase abort: view.pick !== null ? view.pick.abort : null
    readonly property bool asksToAbort: view.abort !== null && view.abort.isOpen

    objectName: "PickView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            objectName: "PickBanner"
            Layout.fillWidth: true
            title: view.pick !== null ? view.pick.title : ""
            remaining: view.resolution !== null ? view.resolution.viewLine : ""
            reviewCommand: view.navigator !== null ? view.navigator.showFileStatusCommand : null
        }
        ConflictPanels {
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: view.page.conflicts
        }
        OperationFooter {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                visible: !view.asksToAbort
                spacing: Theme.merge.footerRowSpacing

                MarkersNotice {
                    Layout.fillWidth: true
                    resolution: view.resolution
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.merge.footerColumnSpacing

                    OperationButton {
                        objectName: "RequestAbortPickButton"
                        text: view.pick !== null ? view.pick.abortAction : ""
                        command: view.pick !== null ? view.pick.requestAbortPickCommand : null
                    }
                    PlainText {
                        objectName: "PickFinishHint"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: view.pick !== null ? view.pick.finishHint : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.merge.hintFontSize
                        opacity: Theme.merge.hintOpacity
                    }
                    OperationButton {
                        objectName: "FinishPickButton"
                        finishes: true
                        text: view.pick !== null ? view.pick.finishAction : ""
                        command: view.pick !== null ? view.pick.finishPickCommand : null
                    }
                }
            }
            AbortConfirmation {
                Layout.fillWidth: true
                confirmation: view.abort
                title: view.pick !== null ? view.pick.abortTitle : ""
                keepName: "KeepPickButton"
                keepText: view.pick !== null ? view.pick.keepAction : ""
                confirmName: "ConfirmAbortPickButton"
                confirmText: view.pick !== null ? view.pick.confirmAbortAction : ""
            }
        }
    }
}
