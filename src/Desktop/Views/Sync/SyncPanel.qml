pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The sidebar's synchronisation section for the open repository: the cards of the states in which synchronisation
// cannot go ahead as usual (no remote, an unpublished branch, a detached HEAD, a hosted repository a push did not
// find), then, while the repository has remotes and HEAD is on a published branch, the remote and upstream branch
// selectors with their pickers, the push warning, the ahead and behind counts, the last fetch, the panel's message
// while no state is known, and the account that answers the remote's credential prompts. Fetch, pull and push are
// on the tool bar. Its data context is the shell view model; the publish links run the command it is given.
Item {
    id: panel

    property ShellViewModel shell: null
    // The publish dialog's opening command: the links of the no-remote and branch cards run it.
    property Command publishCommand: null
    readonly property SyncViewModel sync: panel.shell !== null ? panel.shell.sync : null
    readonly property GoToCommitViewModel goTo: panel.shell !== null ? panel.shell.goTo : null
    readonly property BranchesViewModel branches: panel.shell !== null ? panel.shell.branches : null
    readonly property bool canChoose: panel.sync !== null && panel.sync.canChooseSyncTarget

    objectName: "SyncPanel"
    implicitHeight: stack.implicitHeight + Theme.sync.panelMarginTop

    // A caption over a selector or a section.
    component Caption: PlainText {
        font.pixelSize: Theme.sync.captionFontSize
        font.weight: Theme.controls.semibold
        opacity: Theme.sync.captionOpacity
    }
    // A line of the sync state, wrapped across the panel.
    component Line: PlainText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        id: stack
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: Theme.sync.panelMarginH
            rightMargin: Theme.sync.panelMarginH
            topMargin: Theme.sync.panelMarginTop
        }
        spacing: Theme.sync.panelSpacing

        SyncCard {
            objectName: "NoRemoteCard"
            Layout.fillWidth: true
            visible: panel.sync !== null && panel.sync.showNoRemoteCard
            iconKind: "cloud"
            title: "No remote yet"
            linkName: "PublishLink"
            command: panel.publishCommand
            linkToolTip: panel.sync !== null ? panel.sync.publishTip : ""
            linkAccessibleName: "Publish repository"
            linkIcon: "publish"
            linkText: "Publish repository…"
            note: "Publish this local repository to share it."
        }
        SyncCard {
            objectName: "PublishBranchCard"
            Layout.fillWidth: true
            visible: panel.sync !== null && panel.sync.showBranchCard
            iconKind: "branch"
            title: panel.sync !== null ? panel.sync.branchCardText : ""
            linkName: "PublishBranchLink"
            command: panel.publishCommand
            linkToolTip: panel.sync !== null ? panel.sync.publishTip : ""
            linkAccessibleName: "Publish branch"
            linkIcon: "publish"
            linkText: "Publish branch…"
            note: "Push it to a remote and set the upstream."
        }
        SyncCard {
            objectName: "DetachedCard"
            Layout.fillWidth: true
            visible: panel.goTo !== null && panel.goTo.isDetachedHead
            iconKind: "commit"
            iconColor: Theme.accentBrush
            title: panel.goTo !== null ? panel.goTo.detachedCardText : ""
            linkName: "DetachedCreateBranchLink"
            command: panel.branches !== null ? panel.branches.openCreateBranchCommand : null
            linkToolTip: "Create a branch at the current commit"
            linkAccessibleName: "Create branch here"
            linkIcon: "branch"
            linkText: "Create branch here…"
            note: "Pull, push and publish need a branch. Commits made here stay until you leave."
        }
        SyncCard {
            objectName: "MissingRepositoryCard"
            Layout.fillWidth: true
            visible: panel.sync !== null && panel.sync.hasMissingRepository
            iconKind: "cloud"
            title: panel.sync !== null ? panel.sync.missingRepositoryText : ""
            linkName: "CreateMissingRepositoryLink"
            command: panel.sync !== null ? panel.sync.createMissingRepositoryCommand : null
            linkAccessibleName: "Create the repository and push"
            linkIcon: "publish"
            linkText: "Create and push"
            note: panel.sync !== null ? panel.sync.missingRepositoryNote : ""
        }

        // The sync target: shown while the repository has remotes and HEAD is on a published branch.
        ColumnLayout {
            objectName: "SyncTargetStack"
            Layout.fillWidth: true
            visible: panel.sync !== null && panel.sync.showSyncSelectors
            spacing: Theme.sync.panelSpacing

            Caption {
                objectName: "RemoteHeader"
                visible: panel.sync !== null && panel.sync.hasMultipleRemotes
                text: "REMOTE"
            }
            SyncSelector {
                objectName: "SyncRemoteSelector"
                Layout.bottomMargin: Theme.sync.remoteSelectorMarginBottom
                visible: panel.sync !== null && panel.sync.hasMultipleRemotes
                enabled: panel.canChoose
                iconKind: "cloud"
                label: panel.sync !== null ? panel.sync.selection.remoteLabel : ""
                toolTip: "Choose the remote"
                accessibleName: "Remote"
                isOpen: panel.sync !== null && panel.sync.isRemotePickerOpen
                onOpenWritten: (open) => {
                    if (panel.sync !== null)
                        panel.sync.isRemotePickerOpen = open;
                }
                picker: RemotePicker {
                    objectName: "RemotePicker"
                    viewModel: panel.sync
                }
            }
            Caption {
                text: "UPSTREAM BRANCH"
            }
            SyncSelector {
                objectName: "SyncBranchSelector"
                enabled: panel.canChoose
                iconKind: "branch"
                label: panel.sync !== null ? panel.sync.selection.branchLabel : ""
                toolTip: "Choose the upstream branch"
                accessibleName: "Upstream branch"
                isOpen: panel.sync !== null && panel.sync.isUpstreamPickerOpen
                openCommand: panel.sync !== null ? panel.sync.openUpstreamPickerCommand : null
                onOpenWritten: (open) => {
                    if (panel.sync !== null)
                        panel.sync.isUpstreamPickerOpen = open;
                }
                picker: UpstreamPicker {
                    objectName: "UpstreamPicker"
                    viewModel: panel.sync
                }
            }
            Line {
                objectName: "SyncPushWarningText"
                visible: panel.sync !== null && panel.sync.hasWarning
                text: panel.sync !== null ? panel.sync.pushWarning : ""
                font.pixelSize: Theme.sync.lineFontSize
                color: Theme.warningTextBrush
            }
            Line {
                objectName: "SyncCountsText"
                text: panel.sync !== null ? panel.sync.countsText : ""
                font.pixelSize: Theme.sync.lineFontSize
            }
            Line {
                objectName: "SyncFetchedText"
                visible: panel.sync !== null && panel.sync.hasFetchedText
                text: panel.sync !== null ? panel.sync.fetchedText : ""
                font.pixelSize: Theme.sync.detailFontSize
                opacity: Theme.sync.detailOpacity
            }
            // Why the last fetch failed, automatic ones included; else, only while no state is known and none is
            // being read, the guidance or why the last read failed.
            Line {
                objectName: "SyncMessageText"
                visible: panel.sync !== null
                         && (panel.sync.hasFetchFailure || (!panel.sync.hasState && !panel.sync.isSyncBusy))
                text: panel.sync === null ? "" : panel.sync.hasFetchFailure ? panel.sync.fetchFailure
                                                                            : panel.sync.message
                font.pixelSize: Theme.sync.detailFontSize
                color: Theme.mutedBrush
            }
            ColumnLayout {
                objectName: "SyncAccountSection"
                Layout.fillWidth: true
                Layout.topMargin: Theme.sync.accountMarginTop
                visible: panel.sync !== null && panel.sync.hasAccountChoices
                spacing: Theme.sync.accountSpacing

                Caption {
                    text: "ACCOUNT"
                }
                ComboBox {
                    id: accountSelector
                    objectName: "SyncAccountSelector"
                    Layout.fillWidth: true
                    enabled: panel.canChoose
                    model: panel.sync !== null ? panel.sync.accountItems : []
                    currentIndex: panel.sync !== null ? panel.sync.accountIndex : -1
                    displayText: currentIndex < 0 ? "Choose account" : currentText
                    onActivated: (index) => {
                        if (panel.sync !== null)
                            panel.sync.accountIndex = index;
                    }
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.sync.selectorFontSize
                    Accessible.name: "Account"
                }
                CommandButton {
                    id: saveAccount
                    objectName: "SaveSyncAccountButton"
                    Layout.alignment: Qt.AlignLeft
                    visible: panel.sync !== null && panel.sync.isAccountUnsaved
                    StyleClass.names: ["sidelink"]
                    command: panel.sync !== null ? panel.sync.saveSyncAccountCommand : null
                    text: "Use this account"

                    contentItem: PlainText {
                        text: saveAccount.text
                        font.pixelSize: saveAccount.font.pixelSize
                        font.underline: saveAccount.hovered
                        color: Theme.accentBrush
                    }
                }
                Line {
                    objectName: "SyncAccountMessage"
                    text: panel.sync !== null ? panel.sync.accountMessage : ""
                    font.pixelSize: Theme.sync.detailFontSize
                    color: Theme.mutedBrush
                }
            }
        }
    }
}
