pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before one hunk, or the chosen lines of a hunk, is taken out of a working file: its title, the file's
// path, what the file loses and gets back, a thin busy bar while the discard runs and the reason when it was refused;
// "Cancel" and "Discard". It binds the working diff's hunk-discard block and that question's title and description,
// as the diff's view model hands them out. Focus starts on "Cancel"; Escape and the close button cancel, except while
// the discard runs.
DangerConfirmation {
    id: dialog

    // confirmation: the hunk-discard block, whose subject is the question.
    // The open question's title and description; empty while none is open.
    property string questionTitle: ""
    property string questionDescription: ""

    title: dialog.questionTitle
    icon: "discard"
    confirmText: "Discard"
    cancelButtonName: "CancelDiscardHunkButton"
    confirmButtonName: "ConfirmDiscardHunkButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            objectName: "DiscardHunkDescription"
            Layout.fillWidth: true
            text: dialog.questionDescription
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }
}
