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

    // The lists, the diff and the composer are wanted before a repository shows them: they are made then.
    property bool panelsWanted: false
    onPanelsWantedChanged: if (view.panelsWanted)
                               commitPanels.active = true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The banners: the running operation's, the force-push one and the submodules'.
        Banner {
            objectName: "MergeConflictsBanner"
            Layout.fillWidth: true
            visible: view.resolution !== null && view.resolution.showsBanner
            color: Theme.warningTintBrush
            spacing: Theme.status.bannerSpacing
            iconKind: "warning"
            iconSize: Theme.status.bannerIconSize
            iconColor: Theme.warningTextBrush
            lead: view.resolution !== null ? view.resolution.lead : ""
            leadName: "MergeConflictsLead"
            leadSpacing: Theme.status.bannerLeadMargin
            text: view.resolution !== null ? view.resolution.banner : ""
            textName: "MergeConflictsText"

            IconBannerButton {
                id: openViewButton
                objectName: "OpenMergeViewButton"
                Layout.alignment: Qt.AlignVCenter
                StyleClass.names: ["accent"]
                text: view.resolution !== null ? view.resolution.openText : ""
                command: view.resolution !== null ? view.resolution.showConflictCommand : null
                iconKind: view.resolution !== null ? view.resolution.icon : "merge"
                iconName: "OpenMergeViewIcon"
                iconColor: Theme.controls.onAccent
                labelColor: openViewButton.StyleClass.foreground
            }
        }
        ForcePushBanner {
            Layout.fillWidth: true
            viewModel: view.page.forcePush
        }
        Banner {
            objectName: "SubmoduleBanner"
            Layout.fillWidth: true
            visible: view.fileStatus !== null && view.fileStatus.submoduleNotice.length > 0
            color: Theme.warningTintBrush
            spacing: Theme.status.bannerSpacing
            iconKind: "warning"
            iconSize: Theme.status.bannerIconSize
            iconColor: Theme.warningTextBrush
            text: view.fileStatus !== null ? view.fileStatus.submoduleNotice : ""
            textName: "SubmoduleNotice"

            BannerButton {
                objectName: "UpdateSubmodulesButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Update submodules"
                command: view.fileStatus !== null ? view.fileStatus.updateSubmodulesCommand : null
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
                Component.onCompleted: if (commitPanels.visible || view.panelsWanted)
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
                        ratio: view.layout !== null ? view.layout.diffFilesRatio : Theme.details.filesRatio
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

                            FilesPanel {
                                objectName: "Staged"
                                page: view.page
                                staged: true
                            }
                            TippedSplitter {
                                Accessible.name: "Resize staged and unstaged files"
                                tip: "Drag to resize · Double-click to restore"
                            }
                            FilesPanel {
                                objectName: "Unstaged"
                                page: view.page
                            }
                        }
                        TippedSplitter {
                            objectName: "StatusFilesDivider"
                            Accessible.name: "Resize files and diff"
                            tip: "Drag to resize · Double-click to restore · Home/End to collapse"
                        }
                        // The diff of the selected file, or the empty state while none is selected.
                        FileDiffPanel {
                            objectName: "Diff"
                            fileStatus: view.fileStatus
                            workingDiff: view.page.workingDiff
                            layout: view.layout
                        }
                    }
                    TippedSplitter {
                        objectName: "CommitDivider"
                        Accessible.name: "Resize the commit area"
                        tip: "Drag to resize · Double-click to restore"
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
