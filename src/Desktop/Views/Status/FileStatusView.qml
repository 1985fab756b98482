import QtQuick
import QtQuick.Layouts
import Orvo

// The working-tree page of an open repository: the banners at the top, the staged and unstaged file lists on the
// left, the selected file's diff on the right, the commit area below them, and the resizable dividers between these
// areas, whose shares are the saved layout's. While no repository is open it shows the welcome pane instead. It
// has no state of its own: every part binds the page record. The merge-conflicts and force-push banners join with
// their view models; the diff side shows its empty state until the diff panel comes.
Item {
    id: view

    property fileStatusPage page
    readonly property FileStatusViewModel fileStatus: view.page.fileStatus
    readonly property LayoutPreferences layout: view.page.layout
    readonly property Repository repository: view.page.repository
    readonly property bool hasRepository: view.repository !== null && view.repository.hasRepository

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The banners: the merge-conflicts banner and the force-push banner come with their view models.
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

            RatioGrid {
                objectName: "CommitPanels"
                anchors.fill: parent
                visible: view.hasRepository
                orientation: Qt.Vertical
                minRatio: 0.5
                defaultRatio: 1
                keepSecondPaneNaturalSize: true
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
                // The commit area at its natural height (the composer's own), or more when the divider gives it.
                CommitComposer {
                    objectName: "Composer"
                    viewModel: view.page.commit
                }
            }
            WelcomePane {
                anchors.fill: parent
                visible: !view.hasRepository
                openCommand: view.page.open
            }
        }
    }
}
