import QtQuick
import QtQuick.Templates as T
import Orvo

// The box of a check control (a check box, a radio button, a switch's track) at the start of its button, or centred
// without a text: filled with the strong accent while marked, the hover and pressed grounds otherwise, the accent
// border with keyboard focus; disabled, the variant's disabled ground and stroke, marked or not. The control sets the
// corners and what the box holds. As a child of its button it is enabled exactly while the button is.
Rectangle {
    id: box

    required property T.AbstractButton button
    // Marked while the button is checked, unless the control says otherwise.
    property bool marked: box.button.checked

    implicitWidth: Theme.controls.checkBoxSize
    implicitHeight: Theme.controls.checkBoxSize

    x: box.button.text ? (box.button.mirrored ? box.button.width - box.width - box.button.rightPadding : box.button.leftPadding) : box.button.leftPadding + (box.button.availableWidth - box.width) / 2
    y: box.button.topPadding + (box.button.availableHeight - box.height) / 2

    border.width: Theme.controls.borderWidth
    color: !box.enabled
           ? (box.marked ? Theme.stock.checkBoxCheckBackgroundFillCheckedDisabled
              : Theme.stock.checkBoxCheckBackgroundFillUncheckedDisabled)
           : box.marked ? Theme.accentStrongBrush
           : box.button.down ? Theme.selectedBrush
           : box.button.hovered ? Theme.hoverBrush : Theme.controlBrush
    border.color: !box.enabled
                  ? (box.marked ? Theme.stock.checkBoxCheckBackgroundStrokeCheckedDisabled
                     : Theme.stock.checkBoxCheckBackgroundStrokeUncheckedDisabled)
                  : box.button.visualFocus ? Theme.accentBrush
                  : box.marked ? Theme.accentStrongBrush : Theme.mutedBrush
}
