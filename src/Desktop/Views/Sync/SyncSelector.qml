pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// One of the sync panel's two selectors: a full-width button with an icon, its label and a chevron, whose flyout
// (left edges aligned, below it where it fits) holds a picker. Pressing it, or Space or Enter while it has the focus, opens the
// flyout; Escape or a click elsewhere closes it. Its open state follows the view model's flag both ways: the flag
// turns true and false with the flyout, and the view model turning it false closes the flyout.
Button {
    id: selector

    property string iconKind: ""
    property string label: ""
    property string toolTip: ""
    property string accessibleName: ""
    // The view model's open flag, and the command run each time the flyout opens (none for the remote picker).
    property bool isOpen: false
    property Command openCommand: null
    // The picker shown in the flyout.
    property alias picker: flyout.contentItem
    readonly property alias flyout: flyout

    // The flyout opened or closed: the view model's flag is to follow.
    signal openWritten(bool open)

    Layout.fillWidth: true
    leftPadding: Theme.sync.selectorPaddingH
    rightPadding: Theme.sync.selectorPaddingH
    topPadding: Theme.sync.selectorPaddingV
    bottomPadding: Theme.sync.selectorPaddingV
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.sync.selectorFontSize
    text: selector.label
    Accessible.name: selector.accessibleName
    onClicked: flyout.open()
    Keys.onReturnPressed: flyout.open()
    Keys.onEnterPressed: flyout.open()
    FlyoutOpen.popup: flyout
    FlyoutOpen.command: selector.openCommand
    FlyoutOpen.isOpen: selector.isOpen
    FlyoutOpen.onIsOpenChanged: selector.openWritten(selector.FlyoutOpen.isOpen)

    contentItem: RowLayout {
        spacing: Theme.sync.selectorSpacing

        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Theme.sync.selectorIconSize
            implicitHeight: Theme.sync.selectorIconSize
            kind: selector.iconKind
            foreground: Theme.textBrush
        }
        PlainText {
            objectName: selector.objectName + "Label"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: selector.label
            elide: Text.ElideRight
            font: selector.font
        }
        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Theme.sync.chevronSize
            implicitHeight: Theme.sync.chevronSize
            kind: "chevron"
            foreground: Theme.mutedBrush
        }
    }

    HoverToolTip {
        host: selector
        name: selector.objectName + "ToolTip"
        shown: selector.hovered && !flyout.visible
        control: selector
        text: selector.toolTip
    }

    Flyout {
        id: flyout
        objectName: selector.objectName + "Flyout"
        anchorItem: selector
        padding: 0
        radius: Theme.sync.pickerRadius
    }
}
