pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A check box of the merge dialog's panes; its label is plain text.
CheckBox {
    id: check

    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.mergeDialog.bodyFontSize
    Accessible.name: check.text
}
