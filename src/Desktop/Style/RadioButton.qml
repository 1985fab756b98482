import QtQuick
import QtQuick.Templates as T
import Orvo

// A radio button, drawn as the check box is: a round box, filled with the strong accent around a white dot while
// checked; disabled, it takes the variant's disabled grounds and strokes and the label the disabled colours.
T.RadioButton {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: extent.width
    implicitHeight: extent.height
    ControlExtent { id: extent; control: control; indicatorHeight: control.implicitIndicatorHeight }

    padding: Theme.controls.checkBoxPadding
    spacing: Theme.controls.checkBoxSpacing

    indicator: CheckIndicator {
        button: control
        radius: width / 2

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

    contentItem: CheckText {
        button: control
    }
}
