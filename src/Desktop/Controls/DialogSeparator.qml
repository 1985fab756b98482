import QtQuick
import QtQuick.Layouts
import Orvo

// The thin line that frames a dialog's body.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: Theme.blocks.separatorWidth
    color: Theme.dividerBrush
}
