pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A sidebar button that opens a picker in a flyout (below it where it fits), left edges aligned: its icon, its text (cut with an
// ellipsis), an optional count and a chevron. Each time the flyout opens the picker's open command runs; the
// picker's open flag follows the flyout both ways (a view model that clears it closes the flyout).
Button {
    id: button

    // The icon's kind; an empty kind hides the icon.
    property string iconKind: ""
    property string label: ""
    property string countText: ""
    property string countName: ""
    property string toolTip: ""
    property Command openCommand: null
    property bool pickerOpen: false
    // The flyout's content, a picker view.
    property alias picker: flyout.contentItem
    readonly property alias flyout: flyout
    // The style classes of the label ("detached" for a detached HEAD).
    property bool detached: false

    signal pickerOpenEdited(bool open)

    flat: true
    leftPadding: Theme.pickers.sidebarButtonPaddingH
    rightPadding: Theme.pickers.sidebarButtonPaddingH
    topPadding: Theme.pickers.sidebarButtonPaddingV
    bottomPadding: Theme.pickers.sidebarButtonPaddingV
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.pickers.sidebarButtonFontSize
    hoverEnabled: true
    Accessible.name: button.text
    onClicked: flyout.opened ? flyout.close() : flyout.open()
    FlyoutOpen.popup: flyout
    FlyoutOpen.command: button.openCommand
    FlyoutOpen.isOpen: button.pickerOpen
    FlyoutOpen.onIsOpenChanged: button.pickerOpenEdited(button.FlyoutOpen.isOpen)

    background: Rectangle {
        radius: Theme.controls.buttonRadius
        color: button.hovered || button.visualFocus || flyout.opened ? Theme.hoverBrush : "transparent"
    }
    contentItem: RowLayout {
        spacing: Theme.pickers.sidebarCellSpacing

        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: Theme.pickers.sidebarIconSize
            Layout.preferredHeight: Theme.pickers.sidebarIconSize
            visible: button.iconKind.length > 0
            kind: button.iconKind
            foreground: Theme.textBrush
        }
        PlainText {
            objectName: button.objectName + "Text"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: button.label
            elide: Text.ElideRight
            font: button.font
            color: button.detached ? Theme.warningTextBrush : Theme.textBrush
        }
        PlainText {
            objectName: button.countName
            Layout.alignment: Qt.AlignVCenter
            visible: button.countName.length > 0
            text: button.countText
            font: button.font
            color: Theme.mutedBrush
        }
        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: Theme.pickers.chevronSize
            Layout.preferredHeight: Theme.pickers.chevronSize
            kind: "chevron"
            foreground: Theme.mutedBrush
        }
    }

    HoverToolTip {
        host: button
        name: button.objectName + "ToolTip"
        shown: button.hovered && !flyout.opened
        control: button
        text: button.toolTip
    }

    Flyout {
        id: flyout
        objectName: button.objectName + "Flyout"
        anchorItem: button
        x: 0
        padding: Theme.pickers.framePadding
    }
}
