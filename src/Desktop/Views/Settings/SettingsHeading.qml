pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The heading of a settings card, beside its control, or of a settings page above its cards (in the page title's
// size): the title and, when given, the muted sentence under it; items declared inside follow them.
Column {
    id: heading

    property string title: ""
    property string note: ""
    property real titleSize: Theme.settings.cardTitleFontSize

    Layout.fillWidth: true
    Layout.alignment: Qt.AlignVCenter
    spacing: Theme.settings.headingSpacing

    SettingsText {
        width: parent.width
        text: heading.title
        font.pixelSize: heading.titleSize
        font.weight: Font.DemiBold
    }
    SettingsText {
        width: parent.width
        muted: true
        visible: heading.note.length > 0
        text: heading.note
    }
}
