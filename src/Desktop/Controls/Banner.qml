pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A warning or notice strip: on its tint, an optional icon, an optional semibold lead, the wrapping message, and
// the actions a view declares inside it, which follow the message at its right. Hidden, it takes no room. The
// message and the lead carry the object names a view gives them, so that views and tests find them as before. A strip
// whose texts are all its own (`showsMessage` false) lays out only its icon and the items declared inside it.
Rectangle {
    id: banner

    // The message, and its colour and size.
    property string text: ""
    property color textColor: Theme.textBrush
    property alias fontSize: message.font.pixelSize
    property string textName: ""
    // A short semibold lead before the message; none while empty.
    property string lead: ""
    property string leadName: ""
    property real leadSpacing: 0
    // The line icon at the left (a LineIcon kind); none while empty.
    property string iconKind: ""
    property real iconSize: 0
    property color iconColor: Theme.textBrush
    // Whether the strip shows the message and the lead.
    property bool showsMessage: true
    property real paddingH: Theme.status.bannerPaddingH
    property real paddingV: Theme.status.bannerPaddingV
    property alias spacing: body.spacing
    // The actions at the right: the items a view declares inside the strip.
    default property alias actions: body.data

    implicitHeight: banner.visible ? body.implicitHeight + 2 * banner.paddingV : 0

    RowLayout {
        id: body
        anchors {
            fill: parent
            leftMargin: banner.paddingH
            rightMargin: banner.paddingH
            topMargin: banner.paddingV
            bottomMargin: banner.paddingV
        }
        spacing: 0

        LineIcon {
            implicitWidth: banner.iconSize
            implicitHeight: banner.iconSize
            Layout.alignment: Qt.AlignVCenter
            visible: banner.iconKind !== ""
            kind: banner.iconKind
            foreground: banner.iconColor
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: banner.showsMessage
            spacing: banner.leadSpacing

            PlainText {
                objectName: banner.leadName
                Layout.alignment: Qt.AlignTop
                visible: banner.lead !== ""
                text: banner.lead
                font.pixelSize: message.font.pixelSize
                font.weight: Theme.controls.semibold
                color: banner.textColor
            }
            PlainText {
                id: message
                objectName: banner.textName
                Layout.fillWidth: true
                text: banner.text
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
                color: banner.textColor
            }
        }
    }
}
