pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One segment of the merge dialog's mode switch: an icon and a label, accented while its side is shown.
CommandButton {
    id: segment

    property string iconKind: "merge"
    property bool selected: false

    StyleClass.names: segment.selected ? ["segment", "selected"] : ["segment"]
    accessibleName: segment.text
    contentItem: RowLayout {
        spacing: Theme.mergeDialog.segmentIconSpacing

        LineIcon {
            Layout.preferredWidth: Theme.mergeDialog.segmentIconSize
            Layout.preferredHeight: Theme.mergeDialog.segmentIconSize
            Layout.alignment: Qt.AlignVCenter
            kind: segment.iconKind
            foreground: segment.StyleClass.foreground
        }
        PlainText {
            Layout.alignment: Qt.AlignVCenter
            text: segment.text
            font: segment.font
            color: segment.StyleClass.foreground
        }
    }
}
