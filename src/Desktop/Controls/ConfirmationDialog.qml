pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A dialog over a confirmation block: open while the block holds a subject, its subtitle the block's question, its
// body framed by two separators around the dialog's own lines (what it places inside), then a thin busy bar while the
// confirmed action runs and the block's message, in the error colour, only when there is one. The footer holds
// "Cancel" (the block's cancel command, which Escape and the close button run too) and the confirming button (the
// confirm command), after whatever lead the dialog puts at its left. The focus starts on "Cancel", so a key pressed
// right after opening cannot confirm.
DialogHost {
    id: dialog

    property ConfirmationBase confirmation: null
    // The confirming button's label and its look: "accent", "danger" for what cannot be undone, or "primary".
    property string confirmText: ""
    property string confirmClass: "accent"
    // A second class the confirming button takes beside that one, while not empty ("danger" over "accent").
    property string confirmExtraClass: ""
    // The names the two buttons carry.
    property string cancelButtonName: ""
    property string confirmButtonName: ""
    // The dialog's own lines, between the top separator and the busy bar.
    default property alias details: ownLines.data
    // Whether those lines take room. A layout leaves out what is hidden, so lines that all start hidden would keep
    // the body hidden for good: a dialog whose lines can all hide says when one shows. Lines given as lazyContent
    // are measured only once shown, so they show unless the dialog says when.
    property bool showsOwnLines: dialog.lazyContent !== null || ownLines.implicitHeight > 0
    // What the footer holds left of the two buttons (a link), if anything.
    property alias footerLead: leadSlot.data
    readonly property alias cancelButton: cancel
    readonly property alias confirmButton: confirm

    isOpen: dialog.confirmation !== null && dialog.confirmation.isOpen
    closeCommand: dialog.confirmation !== null ? dialog.confirmation.cancelCommand : null
    subtitle: dialog.confirmation !== null ? dialog.confirmation.text : ""
    FocusOnOpen.target: cancel
    // A dialog's lines given as lazyContent are made among its own lines.
    lazyParent: ownLines

    content: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.blocks.bodySpacing

        DialogSeparator {
            objectName: "TopSeparator"
        }
        ColumnLayout {
            id: ownLines
            Layout.fillWidth: true
            spacing: Theme.blocks.bodySpacing
            // Takes no room while the dialog shows none of its lines.
            visible: dialog.showsOwnLines
        }
        ThinProgressBar {
            objectName: "ConfirmationBusyBar"
            visible: dialog.confirmation !== null && dialog.confirmation.isRunning
        }
        FailureLine {
            objectName: "ConfirmationMessage"
            text: dialog.confirmation !== null ? dialog.confirmation.message : ""
            font.pixelSize: Theme.blocks.messageFontSize
        }
        DialogSeparator {
            objectName: "BottomSeparator"
        }
    }

    // The footer fills its row: the lead (when the dialog gives one) takes the room the two buttons leave, at the
    // left, and the buttons keep their natural size at the right edge.
    footer: RowLayout {
        width: parent !== null ? parent.width : implicitWidth
        spacing: Theme.blocks.footerSpacing

        Item {
            id: leadSlot
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: leadSlot.childrenRect.width
            implicitHeight: leadSlot.childrenRect.height
        }
        FooterButton {
            id: cancel
            objectName: dialog.cancelButtonName
            text: "Cancel"
            command: dialog.confirmation !== null ? dialog.confirmation.cancelCommand : null
        }
        FooterButton {
            id: confirm
            objectName: dialog.confirmButtonName
            text: dialog.confirmText
            StyleClass.names: dialog.confirmExtraClass.length > 0 ? [dialog.confirmClass, dialog.confirmExtraClass]
                                                                  : [dialog.confirmClass]
            command: dialog.confirmation !== null ? dialog.confirmation.confirmCommand : null
        }
    }
}
