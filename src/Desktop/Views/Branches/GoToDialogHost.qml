pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A dialog of going to a commit that asks for a branch name: over the go-to view model, with the accent plate; when
// it opens, the name field its body names (openingFocus) takes the focus with its text selected. Enter anywhere in
// the dialog, ahead of the focused control, runs enterCommand, which the dialog gives while it can run.
DialogHost {
    id: dialog

    property GoToCommitViewModel goTo: null
    property Command enterCommand: null

    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    FocusOnOpen.target: dialog.openingFocus
    FocusOnOpen.selectAll: true

    EnterShortcut {
        enabled: dialog.isOpen && dialog.enterCommand !== null
        command: dialog.enterCommand
    }
}
