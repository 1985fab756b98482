import QtQuick
import QtQuick.Layouts
import Orvo

// The page of a merge in progress: the banner with the merge's direction, what remains and the resolution's
// progress; the conflict files and the chosen file side by side; and a footer with the identity the merge commit
// will carry, its message, the markers notice, and finishing or asking to abort. Asking to abort puts an in-place
// question in the footer's place; nothing is aborted until it is confirmed there.
Item {
    id: view

    property mergePage page
    readonly property MergeViewModel merge: view.page.merge
    readonly property CommitViewModel commit: view.page.commit
    readonly property Repository repository: view.page.repository
    readonly property Navigator navigator: view.page.navigator
    readonly property ConfirmationBase abort: view.merge !== null ? view.merge.abort : null
    readonly property bool asksToAbort: view.abort !== null && view.abort.isOpen

    objectName: "MergeView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            objectName: "MergeBanner"
            Layout.fillWidth: true
            title: "Merge in progress"
            direction: view.merge !== null ? view.merge.direction : ""
            remaining: view.merge !== null ? view.merge.remaining : ""
            progress: view.merge !== null ? view.merge.progress : 0
            progressText: view.merge !== null ? view.merge.progressText : ""
            isAlarm: view.merge !== null && view.merge.hasMarkers
            reviewCommand: view.navigator !== null ? view.navigator.showFileStatusCommand : null
        }
        ConflictPanels {
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: view.page.conflicts
        }
        OperationFooter {
            Layout.fillWidth: true

            // The compose block.
            ColumnLayout {
                Layout.fillWidth: true
                visible: !view.asksToAbort
                spacing: Theme.merge.footerRowSpacing

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.merge.identitySpacing

                    Text {
                        id: authorLine
                        objectName: "MergeAuthorLine"
                        Layout.fillWidth: true
                        text: view.commit !== null ? view.commit.authorText : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.identityFontSize
                        color: Theme.textBrush

                        HoverHandler {
                            id: authorHover
                        }
                        PlainToolTip {
                            shown: authorHover.hovered
                            text: authorLine.text
                        }
                    }
                    Text {
                        id: committerLine
                        objectName: "MergeCommitterLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: view.commit !== null ? view.commit.committerText : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.committerFontSize
                        color: Theme.textBrush

                        HoverHandler {
                            id: committerHover
                        }
                        PlainToolTip {
                            shown: committerHover.hovered
                            text: committerLine.text
                        }
                    }
                }
                OperationMessageEditor {
                    editorName: "MergeMessageEditor"
                    Layout.fillWidth: true
                    message: view.merge !== null ? view.merge.message : ""
                    placeholder: "Merge commit message"
                    accessibleName: "Merge commit message"
                    writing: view.repository === null || view.repository.isWriting
                    onEdited: (text) => {
                        if (view.merge !== null)
                            view.merge.message = text;
                    }
                }
                MarkersNotice {
                    Layout.fillWidth: true
                    resolution: view.page.conflicts.resolution
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.merge.footerColumnSpacing

                    CommandButton {
                        objectName: "RequestAbortMergeButton"
                        text: "Abort merge…"
                        command: view.merge !== null ? view.merge.requestAbortMergeCommand : null
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.smallButtonFontSize
                        leftPadding: Theme.merge.smallButtonPaddingH
                        rightPadding: Theme.merge.smallButtonPaddingH
                        topPadding: Theme.merge.smallButtonPaddingV
                        bottomPadding: Theme.merge.smallButtonPaddingV
                    }
                    Text {
                        objectName: "FinishHint"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: view.merge !== null ? view.merge.finishHint : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.hintFontSize
                        opacity: Theme.merge.hintOpacity
                        color: Theme.textBrush
                    }
                    CommandButton {
                        objectName: "FinishMergeButton"
                        text: "Finish merge"
                        command: view.merge !== null ? view.merge.finishMergeCommand : null
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.merge.finishFontSize
                        leftPadding: Theme.merge.finishPaddingH
                        rightPadding: Theme.merge.finishPaddingH
                        topPadding: Theme.merge.finishPaddingV
                        bottomPadding: Theme.merge.finishPaddingV
                    }
                }
            }
            AbortConfirmation {
                Layout.fillWidth: true
                confirmation: view.abort
                title: "Abort this merge?"
                keepName: "KeepMergeButton"
                keepText: "Keep merge"
                confirmName: "ConfirmAbortMergeButton"
                confirmText: "Abort this merge"
            }
        }
    }
}
