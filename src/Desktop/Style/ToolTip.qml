import QtQuick
import QtQuick.Templates as T
import Orvo

// Every tool tip: plain text (a repository's text never turns into markup, images or links) on the menu ground
// with a divider border, shown and hidden at once.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - Theme.controls.toolTipOffset

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: Theme.controls.toolTipPadding
    padding: Theme.controls.toolTipPadding

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: VisibleText.of(control.text)
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: Theme.textBrush
    }

    background: Rectangle {
        color: Theme.menuBrush
        border.color: Theme.dividerBrush
        border.width: Theme.controls.borderWidth
        radius: Theme.controls.toolTipRadius
    }
}
