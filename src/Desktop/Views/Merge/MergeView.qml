pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The page of a merge in progress: the banner with the merge's direction, what remains and the resolution's
// progress; the conflict files and the chosen file side by side; and a footer with the identity the merge commit
// will carry, its message, the markers notice, and finishing or asking to abort. Asking to abort puts an in-place
// question in the footer's place; nothing is aborted until it is confirmed there.
OperationPage {
    id: view

    property mergePage page
    readonly property MergeViewModel merge: view.page.merge

    objectName: "MergeView"
    resolution: view.page.conflicts.resolution
    operationModel: view.merge
    bannerName: "MergeBanner"
    title: "Merge in progress"
    navigator: view.page.navigator
    abortTitle: "Abort this merge?"
    keepName: "KeepMergeButton"
    keepText: "Keep merge"
    confirmAbortName: "ConfirmAbortMergeButton"
    confirmAbortText: "Abort this merge"

    ConflictPanels {
        Layout.fillWidth: true
        Layout.fillHeight: true
        page: view.page.conflicts
    }

    composeLines: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.merge.identitySpacing

            PlainText {
                id: authorLine
                objectName: "MergeAuthorLine"
                Layout.fillWidth: true
                text: view.page.commit !== null ? view.page.commit.authorText : ""
                elide: Text.ElideRight
                font.pixelSize: Theme.merge.identityFontSize

                HoverTip {
                    text: authorLine.text
                }
            }
            PlainText {
                id: committerLine
                objectName: "MergeCommitterLine"
                Layout.fillWidth: true
                visible: text.length > 0
                text: view.page.commit !== null ? view.page.commit.committerText : ""
                elide: Text.ElideRight
                font.pixelSize: Theme.merge.committerFontSize

                HoverTip {
                    text: committerLine.text
                }
            }
        },
        OperationMessageEditor {
            editorName: "MergeMessageEditor"
            Layout.fillWidth: true
            operation: view.merge
            placeholder: "Merge commit message"
            accessibleName: "Merge commit message"
            repository: view.page.repository
        }
    ]

    actions: [
        OperationButton {
            objectName: "RequestAbortMergeButton"
            text: "Abort merge…"
            command: view.merge !== null ? view.merge.requestAbortMergeCommand : null
        },
        OperationHint {
            objectName: "FinishHint"
            text: view.merge !== null ? view.merge.finishHint : ""
        },
        OperationButton {
            objectName: "FinishMergeButton"
            finishes: true
            text: "Finish merge"
            command: view.merge !== null ? view.merge.finishMergeCommand : null
        }
    ]
}
