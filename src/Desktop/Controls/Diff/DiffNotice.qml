pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// What stands in for a diff that is not shown: the pane's message, and "Load limited preview" where a bounded
// preview can be asked for. Visible only while there is a message. A diff panel places one above its diff view and
// gives it its diff view model (`diff`), and the margins it keeps in the panel's column while it shows.
Column {
    id: notice

    property DiffViewModel diff: null
    property string message: notice.diff !== null ? notice.diff.message : ""
    property bool canPreview: notice.diff !== null && notice.diff.canPreview
    property Command loadPreviewCommand: notice.diff !== null ? notice.diff.loadPreviewCommand : null
    property real marginH: 0
    property real marginV: 0

    objectName: "DiffNotice"
    visible: notice.message.length > 0
    Layout.leftMargin: notice.marginH
    Layout.rightMargin: notice.marginH
    Layout.topMargin: notice.visible ? notice.marginV : 0
    Layout.bottomMargin: notice.visible ? notice.marginV : 0
    spacing: Theme.diff.noticeSpacing

    PlainText {
        objectName: "DiffNoticeMessage"
        width: notice.width
        text: notice.message
        wrapMode: Text.Wrap
        font.pixelSize: Theme.diff.noticeMessageFontSize
        opacity: Theme.diff.noticeMessageOpacity
    }
    CommandButton {
        objectName: "LoadPreviewButton"
        text: "Load limited preview"
        visible: notice.canPreview
        command: notice.loadPreviewCommand
        font.pixelSize: Theme.diff.noticeMessageFontSize
    }
}
