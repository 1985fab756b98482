import QtQuick
import QtQuick.Layouts
import Orvo

// The working-tree page of an open repository: the banners at the top, the staged and unstaged file lists on the
// left, the selected file's diff on the right, the commit area below them, and the resizable dividers between these
// areas, whose shares are the saved layout's. While no repository is open it shows the welcome pane instead. It
// has no state of its own: every part binds the page record. While an operation with a page of its own runs (a merge,
// a rebase, a cherry-pick, a revert or the conflicts a stash left), the commit area folds away and the banner at the
// top, when the operation asks for it, leads to that page.
Item {
    id: view

    property fileStatusPage page
    readonly property FileStatusViewModel fileStatus: view.page.fileStatus
    readonly property LayoutPreferences layout: view.page.layout
    readonly property Repository repository: view.page.repository
    readonly property ResolutionViewModel resolution: view.page.resolution
    readonly property bool hasView: view.resolution !== null && view.resolution.hasView
    readonly property bool hasRepository: view.repository !== null && view.repository.hasRepository

    // Makes the lists, the diff and the composer before a repository shows them.
    function makePanels() {
        commitPanels.active = true;
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The banners: the running operation's, the force-push one and the submodules'.
        Rectangle {
            objectName: "MergeConflictsBanner"
            Layout.fillWidth: true
            visible: view.resolution !== null && view.resolution.showsBanner
            implicitHeight: conflictsRow.implicitHeight + 2 * Theme.status.bannerPaddingV
            color: Theme.warningTintBrush

            RowLayout {
                id: conflictsRow
                anchors {
                    fill: parent
                    leftMargin: Theme.status.bannerPaddingH
                    rightMargin: Theme.status.bannerPaddingH
                    topMargin: Theme.status.bannerPaddingV
                    bottomMargin: Theme.status.bannerPaddingV
                }
                spacing: Theme.status.bannerSpacing

                LineIcon {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.status.bannerIconSize
                    implicitHeight: Theme.status.bannerIconSize
                    kind: "warning"
                    foreground: Theme.warningTextBrush
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 0

                    Text {
                        objectName: "MergeConflictsLead"
                        Layout.alignment: Qt.AlignTop
                        Layout.rightMargin: Theme.status.bannerLeadMargin
                        text: view.resolution !== null ? view.resolution.lead : ""
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.bannerFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.textBrush
                    }
                    Text {
                        objectName: "MergeConflictsText"
                        Layout.fillWidth: true
                        text: view.resolution !== null ? view.resolution.banner : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.status.bannerFontSize
                        color: Theme.textBrush
                    }
                }
                CommandButton {
                    id: openViewButton
                    objectName: "OpenMergeViewButton"
                    Layout.alignment: Qt.AlignVCenter
                    StyleClass.names: ["accent"]
                    text: view.resolution !== null ? view.resolution.openText : ""
                    font.pixelSize: Theme.status.bannerFontSize
                    leftPadding: Theme.status.bannerButtonPaddingH
                    rightPadding: Theme.status.bannerButtonPaddingH
                    topPadding: Theme.status.bannerButtonPaddingV
                    bottomPadding: Theme.status.bannerButtonPaddingV
                    command: view.resolution !== null ? view.resolution.showConflictCommand : null

                    contentItem: Row {
                        spacing: Theme.status.bannerButtonSpacing

                        LineIcon {
                            objectName: "OpenMergeViewIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.status.bannerButtonIconSize
                            height: Theme.status.bannerButtonIconSize
                            kind: view.resolution !== null ? view.resolution.icon : "merge"
                            foreground: Theme.controls.onAccent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: openViewButton.text
                            textFormat: Text.PlainText
                            font: openViewButton.font
                            color: openViewButton.StyleClass.foreground
                        }
                    }
                }
            }
        }
        ForcePushBanner {
            Layout.fillWidth: true
            viewModel: view.page.forcePush
        }
        Rectangle {
            objectName: "SubmoduleBanner"
            Layout.fillWidth: true
            visible: view.fileStatus !== null && view.fileStatus.submoduleNotice.length > 0
            implicitHeight: submoduleRow.implicitHeight + 2 * Theme.status.bannerPaddingV
            color: Theme.warningTintBrush

            RowLayout {
                id: submoduleRow
                anchors {
                    fill: parent
                    leftMargin: Theme.status.bannerPaddingH
                    rightMargin: Theme.status.bannerPaddingH
                    topMargin: Theme.status.bannerPaddingV
                    bottomMargin: Theme.status.bannerPaddingV
                }
                spacing: Theme.status.bannerSpacing

                LineIcon {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.status.bannerIconSize
                    implicitHeight: Theme.status.bannerIconSize
                    kind: "warning"
                    foreground: Theme.warningTextBrush
                }
                Text {
                    objectName: "SubmoduleNotice"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: view.fileStatus !== null ? view.fileStatus.submoduleNotice : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.status.bannerFontSize
                    color: Theme.textBrush
                }
                CommandButton {
                    objectName: "UpdateSubmodulesButton"
                    Layout.alignment: Qt.AlignVCenter
                    text: "Update submodules"
                    font.pixelSize: Theme.status.bannerFontSize
                    leftPadding: Theme.status.bannerButtonPaddingH
                    rightPadding: Theme.status.bannerButtonPaddingH
                    topPadding: Theme.status.bannerButtonPaddingV
                    bottomPadding: Theme.status.bannerButtonPaddingV
                    command: view.fileStatus !== null ? view.fileStatus.updateSubmodulesCommand : null
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The lists, the diff and the composer: made the first time a repository shows, and kept.
            Loader {
                id: commitPanels
                anchors.fill: parent
                visible: view.hasRepository
                active: false
                onVisibleChanged: if (commitPanels.visible)
                                      commitPanels.active = true
                Component.onCompleted: if (commitPanels.visible)
                                           commitPanels.active = true
                // The view, reached through its id: Qt 6.4's qmllint takes an id outside a component for an
                // unqualified name.
                // qmllint disable unqualified
                sourceComponent: RatioGrid {
                    objectName: "CommitPanels"
                    orientation: Qt.Vertical
                    minRatio: 0.5
                    defaultRatio: 1
                    keepSecondPaneNaturalSize: true
                    // An operation with a page of its own takes the commit area's place.
                    isSecondPaneCollapsed: view.hasView
                    ratio: view.layout !== null ? view.layout.commitPanelRatio : 1
                    onRatioChanged: {
                        if (view.layout !== null)
                            view.layout.commitPanelRatio = ratio;
                    }

                    RatioGrid {
                        objectName: "StatusFilePanels"
                        ratio: view.layout !== null ? view.layout.diffFilesRatio : 0.36
                        onRatioChanged: {
                            if (view.layout !== null)
                                view.layout.diffFilesRatio = ratio;
                        }

                        RatioGrid {
                            objectName: "StagePanels"
                            orientation: Qt.Vertical
                            ratio: view.layout !== null ? view.layout.stagePanelRatio : 0.5
                            onRatioChanged: {
                                if (view.layout !== null)
                                    view.layout.stagePanelRatio = ratio;
                            }

                            StagedFilesPanel {
                                objectName: "Staged"
                                page: view.page
                            }
                            PaneSplitter {
                                Accessible.name: "Resize staged and unstaged files"

                                HoverHandler {
                                    id: stageDividerHover
                                }
                                PlainToolTip {
                                    shown: stageDividerHover.hovered
                                    text: "Drag to resize · Double-click to restore"
                                }
                            }
                            UnstagedFilesPanel {
                                objectName: "Unstaged"
                                page: view.page
                            }
                        }
                        PaneSplitter {
                            objectName: "StatusFilesDivider"
                            Accessible.name: "Resize files and diff"

                            HoverHandler {
                                id: filesDividerHover
                            }
                            PlainToolTip {
                                shown: filesDividerHover.hovered
                                text: "Drag to resize · Double-click to restore · Home/End to collapse"
                            }
                        }
                        // The diff of the selected file, or the empty state while none is selected.
                        FileDiffPanel {
                            objectName: "Diff"
                            fileStatus: view.fileStatus
                            workingDiff: view.page.workingDiff
                            layout: view.layout
                        }
                    }
                    PaneSplitter {
                        objectName: "CommitDivider"
                        Accessible.name: "Resize the commit area"

                        HoverHandler {
                            id: commitDividerHover
                        }
                        PlainToolTip {
                            shown: commitDividerHover.hovered
                            text: "Drag to resize · Double-click to restore"
                        }
                    }
                    // The commit area at its natural height (the composer's own), or more when the divider gives it;
                    // hidden while an operation's own page takes the commit's place.
                    Item {
                        objectName: "ComposerPanel"
                        visible: !view.hasView
                        implicitWidth: composer.implicitWidth
                        implicitHeight: composer.implicitHeight

                        CommitComposer {
                            id: composer
                            objectName: "Composer"
                            anchors.fill: parent
                            viewModel: view.page.commit
                        }
                    }
                }
                // qmllint enable unqualified
            }
            WelcomePane {
                anchors.fill: parent
                visible: !view.hasRepository
                openCommand: view.page.open
            }
        }
    }
}
