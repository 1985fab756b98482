pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The Git setup prompt: open while the git setup view model says so, over everything below the title bar. It says
// what is wrong with git and offers "Choose git" and "Install Git"; the host's close button and Escape dismiss it.
// Its data context is the git setup view model. No focus target is set: the host itself takes the focus, and the
// first Tab moves to the first button.
DialogHost {
    id: dialog

    property GitSetupViewModel viewModel: null

    isOpen: dialog.viewModel !== null && dialog.viewModel.isOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.closeCommand : null
    dialogWidth: Theme.dialogs.gitSetupWidth
    title: "Orvo needs Git"
    subtitle: "Orvo works with the Git installed on this computer."
    icon: "warning"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush

    // The body, made when the dialog first opens.
    lazyContent: Component {
        DialogBody {

            DialogSeparator {}
            PlainText {
                objectName: "GitSetupText"
                Layout.fillWidth: true
                text: dialog.viewModel !== null ? dialog.viewModel.text : ""
                wrapMode: Text.Wrap
            }
            DialogSeparator {}
        }
    }

    footer: Row {
        spacing: Theme.dialogs.gitSetupFooterSpacing

        FooterButton {
            objectName: "ChooseGitButton"
            text: "Choose git"
            command: dialog.viewModel !== null ? dialog.viewModel.chooseGitCommand : null
        }
        FooterButton {
            objectName: "InstallGitButton"
            text: "Install Git"
            StyleClass.names: ["accent"]
            command: dialog.viewModel !== null ? dialog.viewModel.installGitCommand : null
        }
    }
}
