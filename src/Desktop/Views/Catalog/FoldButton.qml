import QtQuick
import Orvo

// The button that folds a collapsible list (a Fold): it runs the fold's toggle command, and its muted chevron is
// turned while the list is closed.
CommandButton {
    id: button

    property Fold fold: null
    readonly property bool open: button.fold !== null && button.fold.isOpen

    command: button.fold !== null ? button.fold.toggleCommand : null
    accessibleName: "Fold the list"
    StyleClass.names: ["fold"]

    contentItem: Item {
        implicitWidth: Theme.blocks.foldIconSize
        implicitHeight: Theme.blocks.foldIconSize

        LineIcon {
            objectName: "FoldChevron"
            anchors.fill: parent
            kind: "chevron"
            foreground: button.StyleClass.icon
            rotation: button.open ? 0 : Theme.blocks.foldClosedRotation
        }
    }
}
