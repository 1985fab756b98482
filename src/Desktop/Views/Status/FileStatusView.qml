pragma ComponentBehavior: Bound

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
    readonly property ResolutionViewModel resolution: view.page.resolution
    readonly property bool hasView: view.resolution !== null && view.resolution.hasView
    readonly property bool hasRepository: view.page.repository !== null && view.page.repository.hasRepository

    // The lists, the diff and the composer are wanted before a repository shows them: they are made now.
    function showPanels() {
        commitPanels.show();
    }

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
            visible: view.page.fileStatus !== null && view.page.fileStatus.submoduleNotice.length > 0
            color: Theme.warningTintBrush
            spacing: Theme.status.bannerSpacing
            iconKind: "warning"
            iconSize: Theme.status.bannerIconSize
            iconColor: Theme.warningTextBrush
            text: view.page.fileStatus !== null ? view.page.fileStatus.submoduleNotice : ""
            textName: "SubmoduleNotice"

            BannerButton {
                objectName: "UpdateSubmodulesButton"
                Layout.alignment: Qt.AlignVCenter
                text: "Update submodules"
                command: view.page.fileStatus !== null ? view.page.fileStatus.updateSubmodulesCommand : null
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The lists, the diff and the composer (CommitPanels): loaded and made the first time a repository shows,
            // and kept.
            KeptLoader {
                id: commitPanels
                anchors.fill: parent
                visible: view.hasRepository
                onMake: commitPanels.setSource("CommitPanels.qml", {
                    page: Qt.binding(() => view.page),
                    hasView: Qt.binding(() => view.hasView)
                })
            }
            WelcomePane {
                anchors.fill: parent
                visible: !view.hasRepository
                openCommand: view.page.open
            }
        }
    }
}
