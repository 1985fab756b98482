import QtQuick
import QtQuick.Layouts
import Orvo

// The warning strip among a stopped operation's finishing controls: shown only while a file git counts as resolved
// still holds conflict marker lines. It says that finishing would commit them, names the files, and offers "Show
// file" (selects the first such file in the resolved list) and "Mark as unresolved" (asks to bring its conflict
// back). Hidden, it takes no room and its links cannot be reached.
Banner {
    id: notice

    property ResolutionViewModel resolution: null

    objectName: "MergeMarkersNotice"
    visible: notice.resolution !== null && notice.resolution.hasMarkers
    radius: Theme.merge.stripRadius
    color: Theme.dangerTintBrush
    paddingH: Theme.merge.stripPaddingH
    paddingV: Theme.merge.stripPaddingV
    spacing: Theme.merge.stripSpacing
    iconKind: "blocked"
    iconSize: Theme.merge.stripIconSize
    iconColor: Theme.diffRemovedBrush
    fontSize: Theme.merge.stripFontSize
    leadSpacing: Theme.merge.stripLeadMargin
    leadName: "MarkersLead"
    lead: notice.resolution !== null ? notice.resolution.markersLead : ""
    textName: "MarkersText"
    text: notice.resolution !== null ? notice.resolution.markersText : ""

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
