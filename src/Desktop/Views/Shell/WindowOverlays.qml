pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The operation dialogs, in the order of WindowParts.overlays: each covers the region of the window's overlay layer
// (everything below the title bar) while it is open, and a later one lies above an earlier one, so a dialog opened
// from another shows above it. The window makes them once its first frame is drawn (or when a part of theirs is
// looked up sooner): the first frame draws none of them.
Item {
    id: overlays

    property ShellViewModel shell: null
    // The view models of the presented root's dialogs (none while no shell is set).
    readonly property workspaceDialogs dialogs: overlays.shell !== null ? overlays.shell.dialogs : overlays.noDialogs
    property workspaceDialogs noDialogs

    anchors.fill: parent

    CreateBranchDialog {
        objectName: "CreateBranchOverlay"
        anchors.fill: parent
        branches: overlays.shell !== null ? overlays.shell.branches : null
    }
    RenameBranchDialog {
        objectName: "RenameBranchOverlay"
        anchors.fill: parent
        branches: overlays.shell !== null ? overlays.shell.branches : null
    }
    CreateTagDialog {
        objectName: "CreateTagOverlay"
        anchors.fill: parent
        tags: overlays.shell !== null ? overlays.shell.tags : null
    }
    RevertDialog {
        objectName: "RevertOverlay"
        anchors.fill: parent
        revert: overlays.dialogs.revert
    }
    CherryPickDialog {
        objectName: "CherryPickOverlay"
        anchors.fill: parent
        cherryPick: overlays.dialogs.cherryPick
    }
    ResetDialog {
        objectName: "ResetOverlay"
        anchors.fill: parent
        reset: overlays.dialogs.reset
    }
    RewriteDialog {
        objectName: "RewriteOverlay"
        anchors.fill: parent
        rewrite: overlays.dialogs.rewrite
    }
    RemotesDialog {
        objectName: "RemotesOverlay"
        anchors.fill: parent
        viewModel: overlays.dialogs.remoteSettings
    }
    RepositoryDetailsDialog {
        objectName: "RepositoryDetailsOverlay"
        anchors.fill: parent
        viewModel: overlays.dialogs.repositoryDetails
    }
    PublishDialog {
        objectName: "PublishOverlay"
        anchors.fill: parent
        viewModel: overlays.shell !== null ? overlays.shell.publish : null
    }
    DeleteBranchDialog {
        objectName: "DeleteBranchOverlay"
        anchors.fill: parent
        branches: overlays.shell !== null ? overlays.shell.branches : null
    }
    DeleteTagDialog {
        objectName: "DeleteTagOverlay"
        anchors.fill: parent
        tags: overlays.shell !== null ? overlays.shell.tags : null
    }
    GoToCommitDialog {
        objectName: "GoToCommitOverlay"
        anchors.fill: parent
        goTo: overlays.shell !== null ? overlays.shell.goTo : null
    }
    KeepCommitsDialog {
        objectName: "KeepCommitsOverlay"
        anchors.fill: parent
        goTo: overlays.shell !== null ? overlays.shell.goTo : null
    }
    MergeBranchesDialog {
        objectName: "MergeBranchesOverlay"
        anchors.fill: parent
        viewModel: overlays.dialogs.mergeDialog
    }
    StashDialog {
        objectName: "StashOverlay"
        anchors.fill: parent
        stash: overlays.shell !== null ? overlays.shell.stash : null
    }
    DropStashDialog {
        objectName: "DropStashOverlay"
        anchors.fill: parent
        stash: overlays.shell !== null ? overlays.shell.stash : null
    }
    DiscardDialog {
        objectName: "DiscardOverlay"
        anchors.fill: parent
        viewModel: overlays.shell !== null ? overlays.shell.discard : null
    }
    DiscardHunkDialog {
        readonly property WorkingDiffViewModel workingDiff: overlays.shell !== null ? overlays.shell.workingDiff : null

        objectName: "DiscardHunkOverlay"
        anchors.fill: parent
        confirmation: workingDiff !== null ? workingDiff.hunkDiscard : null
        questionTitle: workingDiff !== null ? workingDiff.discardTitle : ""
        questionDescription: workingDiff !== null ? workingDiff.discardDescription : ""
    }
    DiscardRecoveryIndexDialog {
        objectName: "DiscardRecoveryIndexOverlay"
        anchors.fill: parent
        recovery: overlays.shell !== null ? overlays.shell.recoveryIndex : null
    }
    UseSideDialog {
        objectName: "UseSideOverlay"
        anchors.fill: parent
        resolution: overlays.shell !== null ? overlays.shell.resolution : null
    }
    RestoreFileDialog {
        objectName: "RestoreFileOverlay"
        anchors.fill: parent
        files: overlays.shell !== null ? overlays.shell.files : null
    }
    CloneDialog {
        objectName: "CloneDialog"
        anchors.fill: parent
        viewModel: overlays.shell !== null && overlays.shell.catalog !== null ? overlays.shell.catalog.clone : null
    }
}
