import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// The icon and label of every styled control, in place of the stock IconLabel and CheckLabel, whose text format is
// automatic: its text is always plain, so a repository's text shows as the characters it is made of (never bold, a
// link or an image to fetch, and a single "&" stays), its hidden marks written as their escapes (VisibleText). It
// lays the icon and the text out as IconLabel does, with the same implicit size: display (icon only, text only, text
// beside or under the icon), spacing, mirrored, alignment and paddings; a text given too little room is elided.
Item {
    id: label

    property string text: ""
    property font font
    property color color: Theme.textBrush
    // An AbstractButton.Display value.
    property int display: T.AbstractButton.TextBesideIcon
    property real spacing: 0
    property bool mirrored: false
    property int alignment: Qt.AlignCenter
    property real topPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    // The icon: a theme name or a source, at the size and in the colour given (a control's icon group).
    property string iconName: ""
    property url iconSource: ""
    property int iconWidth: 0
    property int iconHeight: 0
    // Transparent leaves the icon as drawn, untinted, as the stock label does.
    property color iconColor: "transparent"
    property bool iconCache: true

    // A missing half of the alignment centres, as IconLabel's does.
    readonly property int effectiveAlignment: ((label.alignment & Qt.AlignVertical_Mask) || Qt.AlignVCenter)
                                              | ((label.alignment & Qt.AlignHorizontal_Mask) || Qt.AlignHCenter)
    readonly property bool hasIcon: label.display !== T.AbstractButton.TextOnly
                                    && (label.iconName.length > 0 || String(label.iconSource).length > 0)
    readonly property bool hasText: label.display !== T.AbstractButton.IconOnly && label.text.length > 0

    readonly property real iconImplicitWidth: label.hasIcon ? image.implicitWidth : 0
    readonly property real iconImplicitHeight: label.hasIcon ? image.implicitHeight : 0
    readonly property real textImplicitWidth: label.hasText ? textItem.implicitWidth : 0
    readonly property real textImplicitHeight: label.hasText ? textItem.implicitHeight : 0
    readonly property real effectiveSpacing: label.hasIcon && label.hasText && image.implicitWidth > 0 ? label.spacing : 0

    implicitWidth: (label.display === T.AbstractButton.TextBesideIcon
                    ? label.iconImplicitWidth + label.textImplicitWidth + label.effectiveSpacing
                    : Math.max(label.iconImplicitWidth, label.textImplicitWidth)) + label.leftPadding + label.rightPadding
    implicitHeight: (label.display === T.AbstractButton.TextUnderIcon
                     ? label.iconImplicitHeight + label.textImplicitHeight + label.effectiveSpacing
                     : Math.max(label.iconImplicitHeight, label.textImplicitHeight)) + label.topPadding + label.bottomPadding
    baselineOffset: textItem.y + textItem.baselineOffset

    // The room inside the paddings.
    readonly property real availableWidth: label.width - label.leftPadding - label.rightPadding
    readonly property real availableHeight: label.height - label.topPadding - label.bottomPadding

    // The sizes shown: never larger than the room left.
    readonly property size iconSize: label.hasIcon ? Qt.size(Math.min(image.implicitWidth, label.availableWidth),
                                                             Math.min(image.implicitHeight, label.availableHeight))
                                                   : Qt.size(0, 0)
    readonly property real textSpacing: label.iconSize.width > 0 && label.iconSize.height > 0 ? label.spacing : 0
    readonly property size textSize: !label.hasText ? Qt.size(0, 0)
        : label.display === T.AbstractButton.TextBesideIcon
          ? Qt.size(Math.min(textItem.implicitWidth, label.availableWidth - label.iconSize.width - label.textSpacing),
                    Math.min(textItem.implicitHeight, label.availableHeight))
        : label.display === T.AbstractButton.TextUnderIcon
          ? Qt.size(Math.min(textItem.implicitWidth, label.availableWidth),
                    Math.min(textItem.implicitHeight, label.availableHeight - label.iconSize.height - label.textSpacing))
        : Qt.size(Math.min(textItem.implicitWidth, label.availableWidth),
                  Math.min(textItem.implicitHeight, label.availableHeight))

    // The rectangle of that size placed in the area by the alignment, left and right swapped while mirrored.
    function placed(extent: size, alignment: int, area: rect): rect {
        let visual = alignment;
        if (label.mirrored && !(visual & Qt.AlignAbsolute)) {
            if (visual & Qt.AlignLeft)
                visual = (visual & ~Qt.AlignLeft) | Qt.AlignRight;
            else if (visual & Qt.AlignRight)
                visual = (visual & ~Qt.AlignRight) | Qt.AlignLeft;
        }
        let x = area.x;
        let y = area.y;
        if ((visual & Qt.AlignVCenter) === Qt.AlignVCenter)
            y += area.height / 2 - extent.height / 2;
        else if ((visual & Qt.AlignBottom) === Qt.AlignBottom)
            y += area.height - extent.height;
        if ((visual & Qt.AlignRight) === Qt.AlignRight)
            x += area.width - extent.width;
        else if ((visual & Qt.AlignHCenter) === Qt.AlignHCenter)
            x += area.width / 2 - extent.width / 2;
        return Qt.rect(x, y, extent.width, extent.height);
    }

    // Icon and text together, placed in the room by the alignment.
    readonly property rect combined: label.placed(
        label.display === T.AbstractButton.TextBesideIcon
        ? Qt.size(label.iconSize.width + label.textSpacing + label.textSize.width,
                  Math.max(label.iconSize.height, label.textSize.height))
        : label.display === T.AbstractButton.TextUnderIcon
          ? Qt.size(Math.max(label.iconSize.width, label.textSize.width),
                    label.iconSize.height + label.textSpacing + label.textSize.height)
          : label.display === T.AbstractButton.IconOnly ? label.iconSize : label.textSize,
        label.effectiveAlignment, Qt.rect(label.leftPadding, label.topPadding, label.availableWidth, label.availableHeight))
    readonly property rect iconRect: label.display === T.AbstractButton.TextBesideIcon
                                     ? label.placed(label.iconSize, Qt.AlignLeft | Qt.AlignVCenter, label.combined)
                                     : label.display === T.AbstractButton.TextUnderIcon
                                       ? label.placed(label.iconSize, Qt.AlignHCenter | Qt.AlignTop, label.combined)
                                       : label.combined
    readonly property rect textRect: label.display === T.AbstractButton.TextBesideIcon
                                     ? label.placed(label.textSize, Qt.AlignRight | Qt.AlignVCenter, label.combined)
                                     : label.display === T.AbstractButton.TextUnderIcon
                                       ? label.placed(label.textSize, Qt.AlignHCenter | Qt.AlignBottom, label.combined)
                                       : label.combined

    IconImage {
        id: image
        visible: label.hasIcon
        x: Math.round(label.iconRect.x)
        y: Math.round(label.iconRect.y)
        width: label.iconRect.width
        height: label.iconRect.height
        name: label.hasIcon ? label.iconName : ""
        source: label.hasIcon ? label.iconSource : ""
        sourceSize.width: label.iconWidth
        sourceSize.height: label.iconHeight
        color: label.iconColor
        cache: label.iconCache
        horizontalAlignment: label.effectiveAlignment & Qt.AlignHorizontal_Mask
        verticalAlignment: label.effectiveAlignment & Qt.AlignVertical_Mask
    }

    Text {
        id: textItem
        visible: label.hasText
        x: label.textRect.x
        y: label.textRect.y
        width: label.textRect.width
        height: label.textRect.height
        text: VisibleText.of(label.text)
        textFormat: Text.PlainText
        font: label.font
        color: label.color
        elide: Text.ElideRight
        horizontalAlignment: label.effectiveAlignment & Qt.AlignHorizontal_Mask
        verticalAlignment: label.effectiveAlignment & Qt.AlignVertical_Mask
    }
}
