pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The hint between an operation page's footer buttons: what finishing does now, wrapped, small and faded.
PlainText {
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignVCenter
    wrapMode: Text.Wrap
    font.pixelSize: Theme.merge.hintFontSize
    opacity: Theme.merge.hintOpacity
}
