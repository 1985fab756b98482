pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The page of a rebase in progress: the banner with the rebase's direction, what remains and how many commits are
// replayed; on the left the commits being replayed (applied, current or waiting) above the conflict files, on the
// right the chosen file; and a footer with the message of the commit the rebase stopped at, continuing, skipping
// that commit or asking to abort. The steps list takes at most 35% of the left column (never less than 60) and
// scrolls beyond it.
Item {
    id: view

    property rebasePage page
    readonly property RebaseViewModel rebase: view.page.rebase
    readonly property Repository repository: view.page.repository
    readonly property Navigator navigator: view.page.navigator
    readonly property LayoutPreferences layout: view.page.conflicts.layout
    readonly property ConfirmationBase abort: view.rebase !== null ? view.rebase.abort : null
    readonly property bool asksToAbort: view.abort !== null && view.abort.isOpen

    // The height the steps list may take in a left column of this height.
    function stepsLimit(columnHeight: real): real {
        return Math.max(Theme.merge.stepsMinHeight, Theme.merge.stepsShare * columnHeight);
    }

    objectName: "RebaseView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            objectName: "RebaseBanner"
            Layout.fillWidth: true
            title: "Rebase in progress"
            direction: view.rebase !== null ? view.rebase.direction : ""
            remaining: view.rebase !== null ? view.rebase.remaining : ""
            progress: view.rebase !== null ? view.rebase.progress : 0
            progressText: view.rebase !== null ? view.rebase.progressText : ""
            isAlarm: view.rebase !== null && view.rebase.hasMarkers
            reviewCommand: view.navigator !== null ? view.navigator.showFileStatusCommand : null
        }
        RatioGrid {
            objectName: "ConflictPanels"
            Layout.fillWidth: true
            Layout.fillHeight: true
            ratio: view.layout !== null ? view.layout.diffFilesRatio : 0.36
            onRatioChanged: {
                if (view.layout !== null && view.layout.diffFilesRatio !== ratio)
                    view.layout.diffFilesRatio = ratio;
            }

            ColumnLayout {
                id: filesColumn
                objectName: "RebaseFilesColumn"
                clip: true
                spacing: 0

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: stepsHeading.implicitHeight + 2 * Theme.merge.headingPaddingV
                    color: Theme.chromeBrush

                    Row {
                        id: stepsHeading
                        anchors {
                            left: parent.left
                            leftMargin: Theme.merge.headingPaddingH
                            verticalCenter: parent.verticalCenter
                        }
                        spacing: Theme.merge.headingSpacing

                        LineIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.merge.headingIconSize
                            height: Theme.merge.headingIconSize
                            kind: "rebase"
                            foreground: Theme.mutedBrush
                        }
                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "COMMITS BEING REPLAYED ·"
                            font.pixelSize: Theme.merge.headingFontSize
                            font.weight: Theme.controls.semibold
                        }
                        PlainText {
                            objectName: "RebaseStepsCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(stepsList.count)
                            font.pixelSize: Theme.merge.headingFontSize
                            font.weight: Theme.controls.semibold
                            color: Theme.mutedBrush
                        }
                    }
                }
                RowListView {
                    id: stepsList
                    objectName: "RebaseSteps"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(stepsList.contentHeight, view.stepsLimit(filesColumn.height))
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    rows: view.rebase !== null ? view.rebase.steps : null
                    ScrollBar.vertical: ScrollBar {}

                    rowDelegate: Rectangle {
                        id: step

                        required property rebaseStepRow row

                        objectName: "RebaseStep"
                        width: ListView.view.width
                        implicitHeight: Math.max(Theme.merge.stepMinHeight,
                                                 stepRow.implicitHeight + 2 * Theme.merge.stepPaddingV)
                        color: step.row.isCurrent ? Theme.warningTintBrush : "transparent"

                        HoverHandler {
                            id: stepHover
                        }
                        PlainToolTip {
                            shown: stepHover.hovered
                            text: step.row.subject
                        }
                        RowLayout {
                            id: stepRow
                            anchors {
                                fill: parent
                                leftMargin: Theme.merge.stepPaddingH
                                rightMargin: Theme.merge.stepPaddingH
                            }
                            spacing: Theme.merge.stepSpacing

                            Item {
                                Layout.preferredWidth: Theme.merge.stepMarkWidth
                                Layout.fillHeight: true

                                LineIcon {
                                    objectName: "StepApplied"
                                    anchors.centerIn: parent
                                    width: Theme.merge.stepIconSize
                                    height: Theme.merge.stepIconSize
                                    visible: step.row.isApplied
                                    kind: "check"
                                    foreground: Theme.diffAddedBrush
                                }
                                PlainText {
                                    objectName: "StepCurrent"
                                    anchors.centerIn: parent
                                    visible: step.row.isCurrent
                                    text: "!"
                                    font.pixelSize: Theme.merge.stepFontSize
                                    font.bold: true
                                    color: Theme.warningTextBrush
                                }
                                Rectangle {
                                    objectName: "StepWaiting"
                                    anchors.centerIn: parent
                                    width: Theme.merge.stepDotSize
                                    height: Theme.merge.stepDotSize
                                    radius: width / 2
                                    visible: step.row.isWaiting
                                    color: Theme.dividerBrush
                                }
                            }
                            PlainText {
                                objectName: "StepNumber"
                                Layout.preferredWidth: Theme.merge.stepNumberWidth
                                text: String(step.row.number)
                                font.pixelSize: Theme.merge.stepSmallFontSize
                                color: Theme.mutedBrush
                            }
                            PlainText {
                                objectName: "StepId"
                                Layout.preferredWidth: Theme.merge.stepIdWidth
                                text: step.row.shortId
                                font.family: Theme.controls.codeFontFamily
                                font.pixelSize: Theme.merge.stepSmallFontSize
                                color: Theme.accentBrush
                            }
                            PlainText {
                                objectName: "StepSubject"
                                Layout.fillWidth: true
                                text: step.row.subject
                                elide: Text.ElideRight
                                font.pixelSize: Theme.merge.stepFontSize
                                font.weight: step.row.isCurrent ? Theme.controls.semibold : Font.Normal
                                color: step.row.isWaiting ? Theme.mutedBrush : Theme.textBrush
                            }
                            PlainText {
                                objectName: "StepNote"
                                text: step.row.note
                                font.pixelSize: Theme.merge.stepSmallFontSize
                                color: Theme.mutedBrush
                            }
                        }
                    }
                }
                ConflictFilesPanel {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: Theme.merge.filesMarginTop
                    resolution: view.page.conflicts.resolution
                }
            }
            TippedSplitter {
                objectName: "ConflictPanelsDivider"
                Accessible.name: "Resize conflict panels"
                tip: "Drag to resize · Double-click to restore"
            }
            ConflictDetailPanel {
                page: view.page.conflicts
            }
        }
        OperationFooter {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                visible: !view.asksToAbort
                spacing: Theme.merge.footerRowSpacing

                PlainText {
                    objectName: "RebaseMessageCaption"
                    Layout.fillWidth: true
                    text: view.rebase !== null ? view.rebase.messageCaption : ""
                    elide: Text.ElideRight
                    font.pixelSize: Theme.merge.identityFontSize
                }
                OperationMessageEditor {
                    editorName: "RebaseMessageEditor"
                    Layout.fillWidth: true
                    message: view.rebase !== null ? view.rebase.message : ""
                    placeholder: "Commit message"
                    accessibleName: "Rebase commit message"
                    writing: view.repository === null || view.repository.isWriting
                    onEdited: (text) => {
                        if (view.rebase !== null)
                            view.rebase.message = text;
                    }
                }
                MarkersNotice {
                    Layout.fillWidth: true
                    resolution: view.page.conflicts.resolution
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.merge.footerColumnSpacing

                    OperationButton {
                        objectName: "RequestAbortRebaseButton"
                        text: "Abort rebase…"
                        command: view.rebase !== null ? view.rebase.requestAbortRebaseCommand : null
                    }
                    OperationButton {
                        id: skipButton
                        objectName: "SkipCommitButton"
                        text: "Skip this commit"
                        toolTip: "Leave this commit out of the rebased branch and replay the rest. Aborting the rebase still brings it back."
                        command: view.rebase !== null ? view.rebase.skipCommitCommand : null

                        contentItem: Row {
                            spacing: Theme.merge.skipIconSpacing

                            LineIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Theme.merge.skipIconSize
                                height: Theme.merge.skipIconSize
                                kind: "skip"
                                foreground: Theme.textBrush
                            }
                            PlainText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: skipButton.text
                                font: skipButton.font
                            }
                        }
                    }
                    PlainText {
                        objectName: "ContinueHint"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: view.rebase !== null ? view.rebase.continueHint : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.merge.hintFontSize
                        opacity: Theme.merge.hintOpacity
                    }
                    OperationButton {
                        id: continueButton
                        objectName: "ContinueRebaseButton"
                        finishes: true
                        text: "Continue rebase"
                        toolTip: "Commit this commit with the message above and replay the rest"
                        command: view.rebase !== null ? view.rebase.continueRebaseCommand : null

                        contentItem: Row {
                            spacing: Theme.merge.actionIconSpacing

                            LineIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Theme.merge.actionIconSize
                                height: Theme.merge.actionIconSize
                                kind: "arrow"
                                foreground: Theme.textBrush
                            }
                            PlainText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: continueButton.text
                                font: continueButton.font
                            }
                        }
                    }
                }
            }
            AbortConfirmation {
                Layout.fillWidth: true
                confirmation: view.abort
                title: "Abort this rebase?"
                keepName: "KeepRebaseButton"
                keepText: "Keep rebase"
                confirmName: "ConfirmAbortRebaseButton"
                confirmText: "Abort this rebase"
            }
        }
    }
}
