pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// What git printed (`output`), in the code font, across its layout: the box grows with the text up to `maxHeight` and scrolls
// beyond it. The text carries the object name a view gives it (`textName`).
ScrollView {
    id: box

    property alias output: output.text
    property alias textName: output.objectName
    property alias fontSize: output.font.pixelSize
    property real maxHeight: 0

    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(output.implicitHeight, box.maxHeight)
    clip: true

    PlainText {
        id: output
        width: parent.width
        wrapMode: Text.Wrap
        font.family: Theme.controls.codeFontFamily
    }
}
