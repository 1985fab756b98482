pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The column of a picker's flyout: across the picker inside its margins (the list pickers' unless set), top to
// bottom, its head first (a PickerHeader) and the rows under it.
ColumnLayout {
    id: column

    property real marginLeft: Theme.pickers.pickerMarginLeft
    property real marginRight: Theme.pickers.pickerMarginRight
    property real marginTop: Theme.pickers.pickerMarginTop
    property real marginBottom: Theme.pickers.pickerMarginBottom

    anchors {
        left: parent.left
        right: parent.right
        top: parent.top
        bottom: parent.bottom
        leftMargin: column.marginLeft
        rightMargin: column.marginRight
        topMargin: column.marginTop
        bottomMargin: column.marginBottom
    }
    spacing: Theme.pickers.pickerSpacing
}
