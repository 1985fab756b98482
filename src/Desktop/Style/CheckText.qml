import QtQuick
import QtQuick.Templates as T
import Orvo

// The text beside a check control's box, plain, in the text colour; disabled, the variant's disabled colour of a
// marked or an unmarked control.
PlainIconLabel {
    id: label

    required property T.AbstractButton button
    // Marked while the button is checked, unless the control says otherwise.
    property bool marked: label.button.checked

    leftPadding: label.button.indicator && !label.button.mirrored ? label.button.indicator.width + label.button.spacing : 0
    rightPadding: label.button.indicator && label.button.mirrored ? label.button.indicator.width + label.button.spacing : 0
    display: T.AbstractButton.TextOnly
    mirrored: label.button.mirrored
    alignment: Qt.AlignLeft | Qt.AlignVCenter

    text: label.button.text
    font: label.button.font
    color: !label.enabled
           ? (label.marked ? Theme.stock.checkBoxForegroundCheckedDisabled
              : Theme.stock.checkBoxForegroundUncheckedDisabled)
           : Theme.textBrush
}
