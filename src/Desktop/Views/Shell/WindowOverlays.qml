pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The operation dialogs, in the order of WindowParts.overlays: each covers the region of the window's overlay layer
// (everything below the title bar) while it is open, and a later one lies above an earlier one, so a dialog opened
// from another shows above it. The window makes this list at the user's first press or key; then each dialog the
// first time it is wanted (its slot's opening condition, the same its dialog binds its isOpen to, turns true), in its
// place among those made; the window's idle moment after its start makes the rest, and a lookup of a part not made
// yet makes them all. The first frame, and a press that opens something else, make none of them.
QtObject {
    id: overlays

    property ShellViewModel shell: null
    // The view models of the presented root's dialogs (none while no shell is set).
    readonly property workspaceDialogs workspaceDialogs: overlays.shell !== null ? overlays.shell.dialogs : overlays.noDialogs
    property workspaceDialogs noDialogs

    property list<OverlaySlot> dialogs: [
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.branches !== null && overlays.shell.branches.draft.isOpen

            CreateBranchDialog {
                objectName: "CreateBranchOverlay"
                anchors.fill: parent
                branches: overlays.shell !== null ? overlays.shell.branches : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.branches !== null && overlays.shell.branches.rename.isOpen

            RenameBranchDialog {
                objectName: "RenameBranchOverlay"
                anchors.fill: parent
                branches: overlays.shell !== null ? overlays.shell.branches : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.tags !== null && overlays.shell.tags.draft.isOpen

            CreateTagDialog {
                objectName: "CreateTagOverlay"
                anchors.fill: parent
                tags: overlays.shell !== null ? overlays.shell.tags : null
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.revert !== null && overlays.workspaceDialogs.revert.question.isOpen

            RevertDialog {
                objectName: "RevertOverlay"
                anchors.fill: parent
                revert: overlays.workspaceDialogs.revert
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.cherryPick !== null && overlays.workspaceDialogs.cherryPick.question.isOpen

            CherryPickDialog {
                objectName: "CherryPickOverlay"
                anchors.fill: parent
                cherryPick: overlays.workspaceDialogs.cherryPick
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.reset !== null && overlays.workspaceDialogs.reset.question.isOpen

            ResetDialog {
                objectName: "ResetOverlay"
                anchors.fill: parent
                reset: overlays.workspaceDialogs.reset
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.rewrite !== null && overlays.workspaceDialogs.rewrite.question.isOpen

            RewriteDialog {
                objectName: "RewriteOverlay"
                anchors.fill: parent
                rewrite: overlays.workspaceDialogs.rewrite
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.remoteSettings !== null && overlays.workspaceDialogs.remoteSettings.isOpen

            RemotesDialog {
                objectName: "RemotesOverlay"
                anchors.fill: parent
                viewModel: overlays.workspaceDialogs.remoteSettings
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.repositoryDetails !== null && overlays.workspaceDialogs.repositoryDetails.isOpen

            RepositoryDetailsDialog {
                objectName: "RepositoryDetailsOverlay"
                anchors.fill: parent
                viewModel: overlays.workspaceDialogs.repositoryDetails
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.publish !== null && overlays.shell.publish.draft.isOpen

            PublishDialog {
                objectName: "PublishOverlay"
                anchors.fill: parent
                viewModel: overlays.shell !== null ? overlays.shell.publish : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.branches !== null && overlays.shell.branches.deleteConfirmation.isOpen

            DeleteBranchDialog {
                objectName: "DeleteBranchOverlay"
                anchors.fill: parent
                branches: overlays.shell !== null ? overlays.shell.branches : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.tags !== null && overlays.shell.tags.deleteConfirmation.isOpen

            DeleteTagDialog {
                objectName: "DeleteTagOverlay"
                anchors.fill: parent
                tags: overlays.shell !== null ? overlays.shell.tags : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.goTo !== null && overlays.shell.goTo.target.isOpen

            GoToCommitDialog {
                objectName: "GoToCommitOverlay"
                anchors.fill: parent
                goTo: overlays.shell !== null ? overlays.shell.goTo : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.goTo !== null && overlays.shell.goTo.keep.isOpen

            KeepCommitsDialog {
                objectName: "KeepCommitsOverlay"
                anchors.fill: parent
                goTo: overlays.shell !== null ? overlays.shell.goTo : null
            }
        },
        OverlaySlot {
            opens: overlays.workspaceDialogs.mergeDialog !== null && overlays.workspaceDialogs.mergeDialog.isOpen

            MergeBranchesDialog {
                objectName: "MergeBranchesOverlay"
                anchors.fill: parent
                viewModel: overlays.workspaceDialogs.mergeDialog
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.stash !== null && overlays.shell.stash.draft.isOpen

            StashDialog {
                objectName: "StashOverlay"
                anchors.fill: parent
                stash: overlays.shell !== null ? overlays.shell.stash : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.stash !== null && overlays.shell.stash.drop.isOpen

            DropStashDialog {
                objectName: "DropStashOverlay"
                anchors.fill: parent
                stash: overlays.shell !== null ? overlays.shell.stash : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.discard !== null && overlays.shell.discard.confirmation.isOpen

            DiscardDialog {
                objectName: "DiscardOverlay"
                anchors.fill: parent
                viewModel: overlays.shell !== null ? overlays.shell.discard : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.workingDiff !== null && overlays.shell.workingDiff.hunkDiscard.isOpen

            DiscardHunkDialog {
                readonly property WorkingDiffViewModel workingDiff: overlays.shell !== null ? overlays.shell.workingDiff : null

                objectName: "DiscardHunkOverlay"
                anchors.fill: parent
                confirmation: workingDiff !== null ? workingDiff.hunkDiscard : null
                questionTitle: workingDiff !== null ? workingDiff.discardTitle : ""
                questionDescription: workingDiff !== null ? workingDiff.discardDescription : ""
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.recoveryIndex !== null && overlays.shell.recoveryIndex.discard.isOpen

            DiscardRecoveryIndexDialog {
                objectName: "DiscardRecoveryIndexOverlay"
                anchors.fill: parent
                recovery: overlays.shell !== null ? overlays.shell.recoveryIndex : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.resolution !== null && overlays.shell.resolution.useSide.isOpen

            UseSideDialog {
                objectName: "UseSideOverlay"
                anchors.fill: parent
                resolution: overlays.shell !== null ? overlays.shell.resolution : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.files !== null && overlays.shell.files.restore.isOpen

            RestoreFileDialog {
                objectName: "RestoreFileOverlay"
                anchors.fill: parent
                files: overlays.shell !== null ? overlays.shell.files : null
            }
        },
        OverlaySlot {
            opens: overlays.shell !== null && overlays.shell.catalog !== null && overlays.shell.catalog.clone !== null
                   && overlays.shell.catalog.clone.isCloneDialogOpen

            CloneDialog {
                objectName: "CloneDialog"
                anchors.fill: parent
                viewModel: overlays.shell !== null && overlays.shell.catalog !== null ? overlays.shell.catalog.clone : null
            }
        }
    ]
}
