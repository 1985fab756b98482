pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// An item of a row menu: its line icon in the accent (dimmed while disabled) and its header, running a command with
// the parameter the menu's row gives. It is enabled exactly while the command can run with that parameter, asked
// anew whenever the menu opens for a row; without a command it is disabled. A hidden item takes no room. The style
// class "danger" draws its text and icon in the removed-line colour. As a menu's delegate it is the item that opens a
// submenu. Nothing is kept from one opening to the next: the same row (an equal value) in another repository, or
// the same one once its repository has been read, is asked again as the menu opens.
MenuItem {
    id: item

    property Command command: null
    // What the command is run with; none for a command that acts on the selection.
    property var commandParameter: undefined
    // The line icon's kind; none draws no icon.
    property string iconKind: ""
    readonly property bool danger: item.StyleClass.count > 0 && item.StyleClass.has("danger")
    // How often the item's menu began to open: the enabled state is asked again at each.
    property int openings: 0

    function canRun(enabledNow: bool): bool {
        if (item.commandParameter === undefined)
            return enabledNow;
        return item.command.canExecute(item.commandParameter);
    }

    // The item of a submenu opens it; every other item runs its command.
    enabled: item.subMenu !== null
             || (item.command !== null && item.openings >= 0 && item.canRun(item.command.enabled))
    height: item.visible ? item.implicitHeight : 0
    Accessible.name: item.text
    Connections {
        target: item.menu
        function onAboutToShow() {
            ++item.openings;
        }
    }
    onTriggered: {
        if (item.command !== null)
            item.command.execute(item.commandParameter);
    }

    contentItem: Row {
        spacing: Theme.controls.menuItemSpacing
        opacity: item.enabled ? 1 : Theme.controls.menuDisabledIconOpacity

        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.controls.menuIconSize
            height: Theme.controls.menuIconSize
            visible: item.iconKind.length > 0
            kind: item.iconKind
            foreground: item.danger ? Theme.diffRemovedBrush : item.enabled ? Theme.accentBrush : Theme.mutedBrush
        }
        // A header longer than the menu's width ends in an ellipsis.
        PlainText {
            objectName: "RowMenuItemText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, item.availableWidth - x))
            elide: Text.ElideRight
            text: VisibleText.of(item.text)
            font: item.font
            color: item.danger ? Theme.diffRemovedBrush : Theme.textBrush
        }
    }
}
