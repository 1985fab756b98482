import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Orvo

// A stock dialog: the dialog card (its ground, divider border and rounding) with its title in the text colour, over
// the scrim while it is modal.
T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    padding: Theme.dialogHost.sectionSpacing

    background: Rectangle {
        color: Theme.dialogBrush
        border.color: Theme.dividerBrush
        border.width: Theme.dialogHost.cardBorderWidth
        radius: Theme.dialogHost.cardRadius
    }

    header: T.Label {
        text: VisibleText.of(control.title)
        textFormat: Text.PlainText
        visible: control.title.length > 0
        elide: Text.ElideRight
        font.bold: true
        padding: Theme.dialogHost.sectionSpacing
        color: Theme.textBrush
    }

    // The stock row of buttons, on the card's own ground (no dialog of the program has standard buttons: its
    // buttons are the style's own, declared by each dialog).
    footer: Basic.DialogButtonBox {
        visible: count > 0
        background: Item { }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrimBrush
    }

    T.Overlay.modeless: Rectangle {
        color: "transparent"
    }
}
