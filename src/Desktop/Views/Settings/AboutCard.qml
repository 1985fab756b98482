pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A card of the About page: a heading with its note (and a selectable path when given) beside one button.
SettingsCard {
    id: card

    property string heading: ""
    property string note: ""
    property string path: ""
    property string buttonName: ""
    property string buttonText: ""

    signal clicked()

    RowLayout {
        width: parent.width
        spacing: Theme.settings.cardColumnSpacing

        SettingsHeading {
            title: card.heading
            note: card.note
            TextEdit {
                objectName: card.buttonName === "OpenCrashLogs" ? "CrashLogsPath" : ""
                width: parent.width
                visible: card.path.length > 0
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: card.path
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.settings.smallFontSize
                color: Theme.textBrush
                selectionColor: Theme.accentBrush
            }
        }
        Button {
            objectName: card.buttonName
            Layout.alignment: Qt.AlignVCenter
            text: card.buttonText
            onClicked: card.clicked()
        }
    }
}
