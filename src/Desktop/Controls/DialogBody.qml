pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A dialog's body: its parts one under another across the dialog, at the theme's spacing of a body.
ColumnLayout {
    Layout.fillWidth: true
    spacing: Theme.blocks.bodySpacing
}
