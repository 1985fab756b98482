pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before the working-tree changes of the selected files are thrown away: its title, the files it names,
// what is lost, a thin busy bar while the discard runs and the reason when it was refused; "Stash all changes
// instead" at the left of "Cancel" and "Discard". Its data context is the page's discard view model. Focus starts on
// "Cancel"; Escape and the close button cancel, except while the discard runs.
DangerConfirmation {
    id: dialog

    property DiscardViewModel viewModel: null

    confirmation: dialog.viewModel !== null ? dialog.viewModel.confirmation : null
    title: dialog.viewModel !== null ? dialog.viewModel.title : ""
    icon: "discard"
    confirmText: "Discard"
    cancelButtonName: "CancelDiscardButton"
    confirmButtonName: "ConfirmDiscardButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            objectName: "DiscardDescription"
            Layout.fillWidth: true
            text: dialog.viewModel !== null ? dialog.viewModel.description : ""
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }

    footerLead: CommandButton {
        id: stashInstead
        objectName: "StashInsteadButton"
        StyleClass.names: ["link"]
        text: "Stash all changes instead"
        command: dialog.viewModel !== null ? dialog.viewModel.stashInsteadOfDiscardCommand : null
        toolTip: "Set every current change aside as a stash instead of losing it"
    }
}
