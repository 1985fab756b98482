pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The thin divider line across its layout: it frames a dialog's body and parts a sidebar's or a pane's sections.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: Theme.blocks.separatorWidth
    color: Theme.dividerBrush
}
