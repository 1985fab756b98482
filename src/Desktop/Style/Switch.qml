import QtQuick
import QtQuick.Templates as T
import Orvo

// A switch, in the check box's colours: a rounded track twice the check box's width, filled with the strong accent
// while on, its round knob at the end the switch points to; the label beside it is plain text.
T.Switch {
    id: control

    // How far the knob keeps from the track's edges.
    readonly property real knobInset: Theme.controls.borderWidth * 3

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: extent.width
    implicitHeight: extent.height
    ControlExtent { id: extent; control: control; indicatorHeight: control.implicitIndicatorHeight }

    padding: Theme.controls.checkBoxPadding
    spacing: Theme.controls.checkBoxSpacing

    indicator: CheckIndicator {
        implicitWidth: Theme.controls.checkBoxSize * 2
        button: control
        radius: height / 2

        Rectangle {
            x: Math.max(control.knobInset, Math.min(parent.width - width - control.knobInset,
                                                    control.visualPosition * parent.width - width / 2))
            y: (parent.height - height) / 2
            width: parent.height - 2 * control.knobInset
            height: width
            radius: width / 2
            color: !control.enabled ? Theme.stock.checkBoxCheckGlyphForegroundCheckedDisabled
                 : control.checked ? Theme.controls.onAccent : Theme.mutedBrush
        }
    }

    contentItem: CheckText {
        button: control
    }
}
