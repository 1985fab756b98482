import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A check box: a rounded box, filled with the strong accent and a white tick while checked; disabled, an
// unchecked box takes the variant's disabled ground and stroke, a checked one its own disabled fill and stroke, and
// the label and tick the variant's disabled colours.
T.CheckBox {
    id: control

    readonly property bool ticked: control.checkState !== Qt.Unchecked

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: extent.width
    implicitHeight: extent.height
    ControlExtent { id: extent; control: control; indicatorHeight: control.implicitIndicatorHeight }

    padding: Theme.controls.checkBoxPadding
    spacing: Theme.controls.checkBoxSpacing

    indicator: CheckIndicator {
        marked: control.ticked
        button: control
        radius: Theme.controls.checkBoxRadius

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

    contentItem: CheckText {
        marked: control.ticked
        button: control
    }
}
