import QtQuick
import QtQuick.Templates as T
import Orvo

// The row of a stock dialog's buttons, on the dialog's ground.
T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    contentWidth: (contentItem as ListView)?.contentWidth ?? 0

    spacing: Theme.dialogHost.sectionSpacing
    padding: Theme.dialogHost.sectionSpacing
    alignment: count === 1 ? Qt.AlignRight : undefined

    // The buttons of the stock dialogs, as the stock box sizes them; Qt 6.4's qmllint takes the box's id for an
    // unqualified name in the delegate.
    delegate: Button {
        width: control.count === 1 ? control.availableWidth / 2 : undefined // qmllint disable unqualified
    }

    contentItem: ListView {
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    background: Rectangle {
        color: "transparent"
    }
}
