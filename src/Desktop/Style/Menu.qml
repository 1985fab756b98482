import QtQuick
import QtQuick.Templates as T
import Orvo

// A menu: the stock controls' menu ground of the variant with a divider border. An action menu (style class
// "actions") is a rounded card of a least width, padded around its rows. It opens by the window's one placement rule
// (PopupPlacement): below the point it was asked to open at, or below the item its opener names as its anchor, else
// above, else on the side with more room, shrunk, its rows scrolling.
T.Menu {
    id: control

    readonly property bool actions: control.StyleClass.count > 0 && control.StyleClass.has("actions")

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 0
    // The point it opens at, unless its opener names the item it opens against.
    PopupPlacement.anchor: null
    padding: actions ? Theme.controls.menuPadding : Theme.controls.borderWidth
    overlap: Theme.controls.borderWidth

    delegate: MenuItem { }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        // A menu shrunk to the room the window leaves scrolls its rows.
        interactive: contentHeight > height
        clip: true
        currentIndex: control.currentIndex

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    background: Rectangle {
        implicitWidth: control.actions ? Theme.controls.menuMinWidth : Theme.controls.plainMenuWidth
        color: control.actions ? Theme.menuBrush : Theme.stock.menuFlyoutPresenterBackground
        border.color: Theme.dividerBrush
        border.width: Theme.controls.borderWidth
        radius: control.actions ? Theme.controls.menuRadius : 0
    }
}
