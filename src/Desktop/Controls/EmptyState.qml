pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// What a panel shows while nothing is chosen: a muted line icon, a semibold title and a muted `sentence`, centred one
// under the other. The sentence wraps across the state's width when `wraps` (a view then gives the state a width);
// otherwise it keeps its natural width.
Column {
    id: state

    property string iconKind: ""
    property real iconSize: 0
    property alias title: titleText.text
    property alias titleSize: titleText.font.pixelSize
    property alias sentence: sentenceText.text
    property alias sentenceSize: sentenceText.font.pixelSize
    property bool wraps: true

    LineIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: state.iconSize
        height: state.iconSize
        kind: state.iconKind
        foreground: Theme.mutedBrush
    }
    PlainText {
        id: titleText
        anchors.horizontalCenter: parent.horizontalCenter
        font.weight: Theme.controls.semibold
    }
    PlainText {
        id: sentenceText
        anchors.horizontalCenter: parent.horizontalCenter
        width: state.wraps ? state.width : implicitWidth
        wrapMode: state.wraps ? Text.Wrap : Text.NoWrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.mutedBrush
    }
}
