pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The footer of an operation page: the chrome ground with a divider line on top, holding the page's compose block
// and its abort question, one at a time.
Rectangle {
    id: footer

    default property alias content: blocks.data

    implicitHeight: blocks.implicitHeight + 2 * Theme.merge.footerPaddingV + Theme.shell.dividerWidth
    color: Theme.chromeBrush

    Rectangle {
        width: parent.width
        height: Theme.shell.dividerWidth
        color: Theme.dividerBrush
    }
    ColumnLayout {
        id: blocks
        anchors {
            fill: parent
            leftMargin: Theme.merge.footerPaddingH
            rightMargin: Theme.merge.footerPaddingH
            topMargin: Theme.merge.footerPaddingV + Theme.shell.dividerWidth
            bottomMargin: Theme.merge.footerPaddingV
        }
        spacing: 0
    }
}
