pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A row of the repository page's lists: on a rounded ground (the selection in the stock controls' translucent
// accent, the pointer's row on the hover ground, a border at the keyboard's place while the list has the focus),
// a line icon, the repository's name (`title`) over a muted subtitle, and the badges and buttons a view declares inside it,
// which follow at the right. A tap and a double tap are the view's to answer.
Rectangle {
    id: entry

    property bool selected: false
    property string iconKind: ""
    property alias title: nameText.text
    property alias titleName: nameText.objectName
    property alias subtitle: subtitleText.text
    property alias subtitleName: subtitleText.objectName
    default property alias trailing: rowLayout.data

    signal tapped
    signal doubleTapped

    width: ListView.view.width
    implicitHeight: Math.max(Theme.repositories.rowMinHeight, rowLayout.implicitHeight + 2 * Theme.repositories.rowPaddingV)
    radius: Theme.repositories.rowRadius
    Accessible.role: Accessible.ListItem
    Accessible.name: entry.title
    color: entry.selected ? (rowHover.hovered ? Theme.stock.systemControlHighlightListAccentMediumBrush
                                              : Theme.stock.systemControlHighlightListAccentLowBrush)
                          : rowHover.hovered ? Theme.hoverBrush : "transparent"
    border.width: entry.ListView.isCurrentItem && entry.ListView.view.activeFocus ? Theme.repositories.cardBorderWidth : 0
    border.color: Theme.accentBrush

    HoverHandler { id: rowHover }
    TapHandler {
        onTapped: entry.tapped()
        onDoubleTapped: entry.doubleTapped()
    }
    RowLayout {
        id: rowLayout
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            leftMargin: Theme.repositories.rowPaddingH
            rightMargin: Theme.repositories.rowPaddingH
        }
        spacing: Theme.repositories.rowSpacing

        LineIcon {
            Layout.preferredWidth: Theme.repositories.rowIconSize
            Layout.preferredHeight: Theme.repositories.rowIconSize
            kind: entry.iconKind
            foreground: Theme.accentBrush
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.repositories.rowTextSpacing

            TitleText {
                id: nameText
                Layout.fillWidth: true
                font.pixelSize: Theme.repositories.nameFontSize
            }
            PlainText {
                id: subtitleText
                Layout.fillWidth: true
                elide: Text.ElideRight
                font.pixelSize: Theme.repositories.pathFontSize
                color: Theme.mutedBrush
            }
        }
    }
}
