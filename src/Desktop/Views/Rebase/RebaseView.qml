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
OperationPage {
    id: view

    property rebasePage page
    readonly property RebaseViewModel rebase: view.page.rebase
    readonly property LayoutPreferences layout: view.page.conflicts.layout

    // The height the steps list may take in a left column of this height.
    function stepsLimit(columnHeight: real): real {
        return Math.max(Theme.merge.stepsMinHeight, Theme.merge.stepsShare * columnHeight);
    }

    objectName: "RebaseView"
    resolution: view.page.conflicts.resolution
    operationModel: view.rebase
    bannerName: "RebaseBanner"
    title: "Rebase in progress"
    navigator: view.page.navigator
    abortTitle: "Abort this rebase?"
    keepName: "KeepRebaseButton"
    keepText: "Keep rebase"
    confirmAbortName: "ConfirmAbortRebaseButton"
    confirmAbortText: "Abort this rebase"

    RatioGrid {
        objectName: "ConflictPanels"
        Layout.fillWidth: true
        Layout.fillHeight: true
        ratio: view.layout !== null ? view.layout.diffFilesRatio : Theme.details.filesRatio
        onRatioChanged: {
            if (view.layout !== null && view.layout.diffFilesRatio !== ratio)
                view.layout.diffFilesRatio = ratio;
        }

        ColumnLayout {
            id: filesColumn
            objectName: "RebaseFilesColumn"
            clip: true
            spacing: 0

            CountHeading {
                Layout.fillWidth: true
                iconKind: "rebase"
                iconColor: Theme.mutedBrush
                countColor: Theme.mutedBrush
                label: "COMMITS BEING REPLAYED ·"
                count: String(stepsList.count)
                countName: "RebaseStepsCount"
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

                    HoverTip {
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

    composeLines: [
        PlainText {
            objectName: "RebaseMessageCaption"
            Layout.fillWidth: true
            text: view.rebase !== null ? view.rebase.messageCaption : ""
            elide: Text.ElideRight
            font.pixelSize: Theme.merge.identityFontSize
        },
        OperationMessageEditor {
            editorName: "RebaseMessageEditor"
            Layout.fillWidth: true
            operation: view.rebase
            placeholder: "Commit message"
            accessibleName: "Rebase commit message"
            repository: view.page.repository
        }
    ]

    actions: [
        OperationButton {
            objectName: "RequestAbortRebaseButton"
            text: "Abort rebase…"
            command: view.rebase !== null ? view.rebase.requestAbortRebaseCommand : null
        },
        IconOperationButton {
            objectName: "SkipCommitButton"
            text: "Skip this commit"
            toolTip: "Leave this commit out of the rebased branch and replay the rest. Aborting the rebase still brings it back."
            command: view.rebase !== null ? view.rebase.skipCommitCommand : null
            iconKind: "skip"
            iconSize: Theme.merge.skipIconSize
            iconSpacing: Theme.merge.skipIconSpacing
        },
        OperationHint {
            objectName: "ContinueHint"
            text: view.rebase !== null ? view.rebase.continueHint : ""
        },
        IconOperationButton {
            objectName: "ContinueRebaseButton"
            finishes: true
            text: "Continue rebase"
            toolTip: "Commit this commit with the message above and replay the rest"
            command: view.rebase !== null ? view.rebase.continueRebaseCommand : null
            iconKind: "arrow"
        }
    ]
}
