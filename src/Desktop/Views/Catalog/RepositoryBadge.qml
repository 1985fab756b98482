pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A pill of small text on a repository row ("badge"): plain on the selection ground, on the success tint for a
// working link ("ok", with its check mark when asked) and on the danger tint for a broken one ("bad").
Rectangle {
    id: badge

    property string text: ""
    property bool ok: false
    property bool bad: false
    property bool checked: false

    implicitWidth: content.implicitWidth + 2 * Theme.repositories.badgePaddingH
    implicitHeight: content.implicitHeight + 2 * Theme.repositories.badgePaddingV
    radius: Theme.repositories.badgeRadius
    color: badge.bad ? Theme.dangerTintBrush : badge.ok ? Theme.okTintBrush : Theme.selectedBrush
    StyleClass.names: badge.bad ? ["badge", "bad"] : badge.ok ? ["badge", "ok"] : ["badge"]

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.repositories.badgeSpacing

        LineIcon {
            objectName: "BadgeCheck"
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.checked
            width: Theme.repositories.badgeCheckSize
            height: Theme.repositories.badgeCheckSize
            kind: "check"
            foreground: Theme.diffAddedBrush
        }
        PlainText {
            objectName: "BadgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            font.pixelSize: Theme.repositories.badgeFontSize
        }
    }
}
