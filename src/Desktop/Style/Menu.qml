import QtQuick
import QtQuick.Templates as T
import Orvo

// A menu: the stock controls' menu ground of the variant with a divider border. An action menu (style class
// "actions") is a rounded card of a least width, padded around its rows.
T.Menu {
    id: control

    readonly property bool actions: control.StyleClass.count > 0 && control.StyleClass.has("actions")

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 0
    padding: actions ? Theme.controls.menuPadding : Theme.controls.borderWidth
    overlap: Theme.controls.borderWidth

    delegate: MenuItem { }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window
                        ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height
                        : false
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
