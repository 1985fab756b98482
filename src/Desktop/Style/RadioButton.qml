import QtQuick
import QtQuick.Templates as T
import Orvo

// A radio button, drawn as the check box is: a round box, filled with the strong accent around a white dot while
// checked; disabled, it takes the variant's disabled grounds and strokes and the label the disabled colours.
T.RadioButton {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Theme.controls.checkBoxPadding
    spacing: Theme.controls.checkBoxSpacing

    indicator: Rectangle {
        implicitWidth: Theme.controls.checkBoxSize
        implicitHeight: Theme.controls.checkBoxSize

        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding) : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        radius: width / 2
        border.width: Theme.controls.borderWidth
        color: !control.enabled
               ? (control.checked ? Theme.stock.checkBoxCheckBackgroundFillCheckedDisabled
                  : Theme.stock.checkBoxCheckBackgroundFillUncheckedDisabled)
               : control.checked ? Theme.accentStrongBrush
               : control.down ? Theme.selectedBrush
               : control.hovered ? Theme.hoverBrush : Theme.controlBrush
        border.color: !control.enabled
                      ? (control.checked ? Theme.stock.checkBoxCheckBackgroundStrokeCheckedDisabled
                         : Theme.stock.checkBoxCheckBackgroundStrokeUncheckedDisabled)
                      : control.visualFocus ? Theme.accentBrush
                      : control.checked ? Theme.accentStrongBrush : Theme.mutedBrush

        Rectangle {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: Theme.controls.radioDotSize
            height: width
            radius: width / 2
            color: control.enabled ? Theme.controls.onAccent : Theme.stock.checkBoxCheckGlyphForegroundCheckedDisabled
            visible: control.checked
        }
    }

    contentItem: PlainIconLabel {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        display: T.AbstractButton.TextOnly
        mirrored: control.mirrored
        alignment: Qt.AlignLeft | Qt.AlignVCenter

        text: control.text
        font: control.font
        color: !control.enabled
               ? (control.checked ? Theme.stock.checkBoxForegroundCheckedDisabled
                  : Theme.stock.checkBoxForegroundUncheckedDisabled)
               : Theme.textBrush
    }
}
