import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The warning strip among a stopped operation's finishing controls: shown only while a file git counts as resolved
// still holds conflict marker lines. It says that finishing would commit them, names the files, and offers "Show
// file" (selects the first such file in the resolved list) and "Mark as unresolved" (asks to bring its conflict
// back). Hidden, it takes no room and its links cannot be reached.
Rectangle {
    id: notice

    property ResolutionViewModel resolution: null

    objectName: "MergeMarkersNotice"
    visible: notice.resolution !== null && notice.resolution.hasMarkers
    implicitHeight: visible ? strip.implicitHeight + 2 * Theme.merge.stripPaddingV : 0
    radius: Theme.merge.stripRadius
    color: Theme.dangerTintBrush

    RowLayout {
        id: strip
        anchors {
            fill: parent
            leftMargin: Theme.merge.stripPaddingH
            rightMargin: Theme.merge.stripPaddingH
            topMargin: Theme.merge.stripPaddingV
            bottomMargin: Theme.merge.stripPaddingV
        }
        spacing: Theme.merge.stripSpacing

        LineIcon {
            implicitWidth: Theme.merge.stripIconSize
            implicitHeight: Theme.merge.stripIconSize
            Layout.alignment: Qt.AlignVCenter
            kind: "blocked"
            foreground: Theme.diffRemovedBrush
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.merge.stripLeadMargin

            Text {
                objectName: "MarkersLead"
                Layout.alignment: Qt.AlignTop
                text: notice.resolution !== null ? notice.resolution.markersLead : ""
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.merge.stripFontSize
                font.weight: Theme.controls.semibold
                color: Theme.textBrush
            }
            Text {
                objectName: "MarkersText"
                Layout.fillWidth: true
                text: notice.resolution !== null ? notice.resolution.markersText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.merge.stripFontSize
                color: Theme.textBrush
            }
        }
        CommandButton {
            objectName: "ShowMarkedFile"
            Layout.alignment: Qt.AlignVCenter
            StyleClass.names: ["link"]
            text: "Show file"
            command: notice.resolution !== null ? notice.resolution.showResolvedCommand : null
            commandParameter: notice.resolution !== null ? notice.resolution.markedRow : undefined
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "·"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.merge.stripFontSize
            color: Theme.mutedBrush
        }
        CommandButton {
            objectName: "ReopenMarkedFile"
            Layout.alignment: Qt.AlignVCenter
            StyleClass.names: ["link"]
            text: "Mark as unresolved"
            command: notice.resolution !== null ? notice.resolution.requestReopenCommand : null
            commandParameter: notice.resolution !== null ? notice.resolution.markedRow : undefined
        }
    }
}
