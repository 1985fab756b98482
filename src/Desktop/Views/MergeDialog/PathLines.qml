pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// File paths of a preview card, one monospaced line each, cut with an ellipsis.
ColumnLayout {
    id: lines

    property list<string> paths

    Layout.fillWidth: true
    spacing: 0

    Repeater {
        model: lines.paths
        delegate: PlainText {
            id: pathLine

            required property string modelData

            Layout.fillWidth: true
            Layout.topMargin: Theme.mergeDialog.pathLineMargin
            Layout.bottomMargin: Theme.mergeDialog.pathLineMargin
            text: pathLine.modelData
            elide: Text.ElideRight
            font.family: Theme.mergeDialog.codeFontFamily
            font.pixelSize: Theme.mergeDialog.noteFontSize
        }
    }
}
