import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A menu row: text in the text colour on the hover ground under the pointer. In an action menu (its menu has the
// style class "actions") the row is rounded and its icon drawn in the accent, muted and faded when disabled; a row
// with the style class "caption" is a small muted heading.
T.MenuItem {
    id: control

    readonly property bool inActions: control.menu !== null && control.menu.StyleClass.count > 0
                                      && control.menu.StyleClass.has("actions")
    readonly property bool caption: control.StyleClass.count > 0 && control.StyleClass.has("caption")

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: caption ? Theme.controls.menuCaptionPaddingLeft : Theme.controls.menuItemPaddingH
    rightPadding: caption ? Theme.controls.menuCaptionPaddingRight : Theme.controls.menuItemPaddingH
    topPadding: caption ? Theme.controls.menuCaptionPaddingTop : Theme.controls.menuItemPaddingV
    bottomPadding: caption ? Theme.controls.menuCaptionPaddingBottom : Theme.controls.menuItemPaddingV
    spacing: Theme.controls.menuItemSpacing
    font.pixelSize: caption ? Theme.controls.menuCaptionFontSize : Theme.controls.menuItemFontSize

    icon.width: Theme.controls.menuIconSize
    icon.height: Theme.controls.menuIconSize
    icon.color: control.inActions ? (control.enabled ? Theme.accentBrush : Theme.mutedBrush) : Theme.textBrush

    contentItem: ButtonFace {
        readonly property real arrowPadding: control.subMenu && control.arrow ? control.arrow.width + control.spacing : 0
        readonly property real indicatorPadding: control.checkable && control.indicator ? control.indicator.width + control.spacing : 0
        leftPadding: !control.mirrored ? indicatorPadding : arrowPadding
        rightPadding: control.mirrored ? indicatorPadding : arrowPadding

        button: control
        alignment: Qt.AlignLeft
        color: control.caption ? Theme.mutedBrush : Theme.textBrush
        opacity: control.enabled ? 1 : Theme.controls.menuDisabledIconOpacity
    }

    indicator: ColorImage {
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2

        visible: control.checked
        source: control.checkable ? "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/check.png" : ""
        color: Theme.accentBrush
    }

    arrow: ColorImage {
        x: control.mirrored ? control.leftPadding : control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2

        visible: control.subMenu
        mirror: control.mirrored
        source: control.subMenu ? "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/arrow-indicator.png" : ""
        color: Theme.mutedBrush
    }

    background: Rectangle {
        radius: control.inActions ? Theme.controls.menuItemRadius : 0
        visible: control.highlighted && control.enabled && !control.caption
        color: control.down ? Theme.selectedBrush : Theme.hoverBrush
    }
}
