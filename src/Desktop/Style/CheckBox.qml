import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A check box: a rounded box, filled with the strong accent and a white tick while checked; disabled, an
// unchecked box takes the variant's disabled ground and stroke, a checked one its own disabled fill and stroke, and
// the label and tick the variant's disabled colours.
T.CheckBox {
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

    readonly property bool ticked: control.checkState !== Qt.Unchecked

    indicator: Rectangle {
        implicitWidth: Theme.controls.checkBoxSize
        implicitHeight: Theme.controls.checkBoxSize

        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding) : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        radius: Theme.controls.checkBoxRadius
        border.width: Theme.controls.borderWidth
        color: !control.enabled
               ? (control.ticked ? Theme.stock.checkBoxCheckBackgroundFillCheckedDisabled
                  : Theme.stock.checkBoxCheckBackgroundFillUncheckedDisabled)
               : control.ticked ? Theme.accentStrongBrush
               : control.down ? Theme.selectedBrush
               : control.hovered ? Theme.hoverBrush : Theme.controlBrush
        border.color: !control.enabled
                      ? (control.ticked ? Theme.stock.checkBoxCheckBackgroundStrokeCheckedDisabled
                         : Theme.stock.checkBoxCheckBackgroundStrokeUncheckedDisabled)
                      : control.visualFocus ? Theme.accentBrush
                      : control.ticked ? Theme.accentStrongBrush : Theme.mutedBrush

        ColorImage {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: parent.width
            height: parent.height
            fillMode: Image.PreserveAspectFit
            color: control.enabled ? Theme.controls.onAccent : Theme.stock.checkBoxCheckGlyphForegroundCheckedDisabled
            source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png"
            visible: control.checkState === Qt.Checked
        }

        Rectangle {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: parent.width / 2
            height: Theme.controls.borderWidth * 2
            color: control.enabled ? Theme.controls.onAccent : Theme.stock.checkBoxCheckGlyphForegroundCheckedDisabled
            visible: control.checkState === Qt.PartiallyChecked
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
               ? (control.ticked ? Theme.stock.checkBoxForegroundCheckedDisabled
                  : Theme.stock.checkBoxForegroundUncheckedDisabled)
               : Theme.textBrush
    }
}
