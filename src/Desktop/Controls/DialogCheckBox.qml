pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A check box of a branch or tag dialog, in the dialogs' field size.
CheckBox {
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.pickers.fieldFontSize
}
